#include "products/tecplot/tecplot_writer.h"

#include <string_view>

#include "products/tecplot/tecplot_layouts.h"
#include "textio/record.h"

namespace korva {

namespace {

using tecplot::element_row;
using tecplot::group_header;
using tecplot::node_row;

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
    write_values(out, group_header, values);
}

}  // namespace

void write_tecplot_step(TextStream& out, const Mesh& mesh, const Step& step, NodalFields& nodal, RowSplitter& rows) {
    write_group_header(out, mesh.TITLE, step.TIME, mesh.NUMNP, active_elements(mesh));
    derive_nodal_fields(mesh, step, Averaging::OverActiveCorners, nodal);

    const auto& H = nodal.H;
    const auto& VX = nodal.VX;
    const auto& VY = nodal.VY;
    const auto& V = nodal.V;
    constexpr std::size_t row = record_size(row_bytes<node_row, 7>);
    write_rows<row>(out, rows, mesh.nodes(), [&](std::int32_t i, auto& records) {
        const double x = mesh.X[i];
        const double y = mesh.Y[i];
        const double p = step.P[i];
        write_record<node_row>(records, x, y, p, H[i], VX[i], VY[i], V[i]);
    });
    const ElementTable& table = mesh.elements;
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        if (!table.active(e)) continue;
        write_record<element_row>(out, table.NODE(e, 1), table.NODE(e, 2), table.NODE(e, 3), table.NODE(e, 4));
    }
}

}  // namespace korva
