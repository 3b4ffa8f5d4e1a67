#include "products/tecplot/tecplot_writer.h"

#include <string_view>

#include "textio/fixed_row.h"
#include "textio/format.h"

namespace korva {

namespace {

// Title, variables and zone lines: one statement, records split by '/'.
const Format group_header{
    "('TITTLE = \"TIME=',1P,E12.4,' ',20A4,'\"'"
    "/'VARIABLES = \"X\",\"Y\",\"P\",\"H\",\"VX\",\"VY\",\"V\"'"
    "/'ZONE N= ',I5,', E= ',I5,', F=FEPOINT')"};
constexpr RowLayout node_row{"(1P,E12.4,6(',',1P,E12.4))"};
constexpr RowLayout element_row{"(I5,3(',',I5))"};

std::int32_t active_elements(const Mesh& mesh) {
    std::int32_t count = 0;
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        if (mesh.elements.active(e)) ++count;
    }
    return count;
}

// TIME, the title as twenty 4-character texts for 20A4, NUMNP and the count
// of active elements: the values of the one header statement.
void write_group_header(TextStream& out, const std::array<char, 80>& TITLE, double TIME, std::int32_t NUMNP,
                        std::int32_t active) {
    std::array<Value, 23> values;
    values[0] = TIME;
    put_text_pieces<4>(TITLE, values.data() + 1);
    values[21] = NUMNP;
    values[22] = active;
    write_formatted_values(out, group_header, values);
}

}  // namespace

void write_tecplot_step(TextStream& out, const Mesh& mesh, const Step& step, NodalFields& nodal) {
    write_group_header(out, mesh.TITLE, step.TIME, mesh.NUMNP, active_elements(mesh));
    derive_nodal_fields(mesh, step, Averaging::OverActiveCorners, nodal);

    const auto& H = nodal.H;
    const auto& VX = nodal.VX;
    const auto& VY = nodal.VY;
    const auto& V = nodal.V;
    out.rows().write_rows<node_row.length(7)>(out, mesh.nodes(), [&](std::int32_t i, char* at) {
        const double x = mesh.X[i];
        const double y = mesh.Y[i];
        const double p = step.P[i];
        return format_row<node_row>(at, x, y, p, H[i], VX[i], VY[i], V[i]);
    });
    const ElementTable& table = mesh.elements;
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        if (!table.active(e)) continue;
        write_row<element_row>(out, table.NODE(e, 1), table.NODE(e, 2), table.NODE(e, 3), table.NODE(e, 4));
    }
}

}  // namespace korva
