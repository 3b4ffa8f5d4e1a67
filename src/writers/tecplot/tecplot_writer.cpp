/*
 * Writes one time step as a Tecplot finite-element zone: header, one row per node, then four
 * corner numbers per active element. The header states the element count ahead of the rows, so a
 * separate pass counts the active elements first. Nodal velocities are averaged into the caller's
 * work arrays before the node rows read them.
 */
#include "writers/tecplot/tecplot_writer.h"

#include <cmath>
#include <string_view>

#include "driver/averaging.h"
#include "textio/format.h"

namespace korva {

namespace {

// Title, variables and zone lines: one statement, records split by '/'.
const Format group_header{
    "('TITTLE = \"TIME=',1P,E12.4,' ',20A4,'\"'"
    "/'VARIABLES = \"X\",\"Y\",\"P\",\"H\",\"VX\",\"VY\",\"V\"'"
    "/'ZONE N= ',I5,', E= ',I5,', F=FEPOINT')"};
const Format node_row{"(1P,E12.4,6(',',1P,E12.4))"};
const Format element_row{"(I5,3(',',I5))"};

std::int32_t active_elements(const ElementTable& elements, std::int32_t rows, std::int32_t maxnode) {
    std::int32_t count = 0;
    for (std::int32_t e = 1; e <= rows; ++e) {
        if (MAT(elements, maxnode, e) > 0) ++count;
    }
    return count;
}

// TIME, the title as twenty 4-character texts for 20A4, NUMNP and the count
// of active elements: the values of the one header statement.
void write_group_header(TextStream& out, const std::array<char, 80>& TITLE, double TIME, std::int32_t NUMNP,
                        std::int32_t active) {
    // One slot per item of the format, in its order: the time, 80 / 4 = 20 title pieces in slots 1
    // to 20, then the two counts, 23 in all.
    std::array<Value, 23> values;
    values[0] = TIME;
    put_text_pieces<4>(TITLE, values.data() + 1);
    values[21] = NUMNP;
    values[22] = active;
    write_formatted_values(out, group_header, values);
}

}  // namespace

void write_tecplot(TextStream& out, const std::array<char, 80>& TITLE, const NodeArray<double>& X,
                   const NodeArray<double>& Y, const NodeArray<double>& P, const NodeArray<double>& VXE,
                   const NodeArray<double>& VYE, const ElementTable& elements, NodeArray<double>& VX,
                   NodeArray<double>& VY, NodeArray<std::int32_t>& NCNT, std::int32_t NUMNP, std::int32_t NUMEL,
                   std::int32_t maxnode, double TIME) {
    const std::int32_t nodes = entity_count(NUMNP);
    const std::int32_t rows = entity_count(NUMEL, maxnode);

    write_group_header(out, TITLE, TIME, NUMNP, active_elements(elements, rows, maxnode));
    average_nodal_velocities(NUMNP, NUMEL, elements, maxnode, VXE, VYE, VX, VY, NCNT);

    // These rows carry no node number: element rows refer to nodes by position, so a node must not
    // be skipped even if no active element uses it.
    for (std::int32_t i = 0; i < nodes; ++i) {
        const double speed = std::sqrt(VX[i] * VX[i] + VY[i] * VY[i]);
        write_formatted(out, node_row, X[i], Y[i], P[i], P[i] + Y[i], VX[i], VY[i], speed);
    }
    for (std::int32_t e = 1; e <= rows; ++e) {
        // The same test as in active_elements keeps the rows written equal to the E= count.
        if (MAT(elements, maxnode, e) <= 0) continue;
        write_formatted(out, element_row, NODE(elements, maxnode, e, 1), NODE(elements, maxnode, e, 2),
                        NODE(elements, maxnode, e, 3), NODE(elements, maxnode, e, 4));
    }
}

}  // namespace korva
