/*
 * Formats one restart step as a header record and then one fixed-size row per node, which the row
 * splitter may share between two cores. The mesh and the node places are fixed at construction;
 * only the step's values change from call to call.
 */
#include "products/restart/restart_writer.h"

#include "products/restart/restart_layouts.h"
#include "textio/list_directed.h"
#include "textio/record.h"

namespace korva {

RestartWriter::RestartWriter(const Mesh& mesh, std::int32_t IHEAD, RowSplitter& rows)
    : mesh_(mesh), IHEAD_(IHEAD), rows_(rows), places_(mesh) {}

void RestartWriter::write_step(TextStream& out, const Step& step) {
    // Must come before the rows, which follow it in the stream.
    write_list(out, " LA,TIME ", step.ISTEP, step.TIME);
    // The head style is a factor on the elevation: 0 pressure head, 1 total head.
    const double head_factor = static_cast<double>(IHEAD_);
    const auto& Y = mesh_.Y;
    const NodePlaces& places = places_;
    // Five values make a row: number, NCODE, the X and Y text, head and Q. The count must match
    // the write_record call below.
    constexpr std::size_t row = record_size(row_bytes<restart::node_row, 5>);
    write_rows<row>(out, rows_, mesh_.nodes(), [&](std::int32_t i, auto& records) {
        // Nodes are indexed from 0 but numbered from 1 in the file. With Y = 3 and P = 2 the head
        // is 2 for IHEAD 0 and 5 for IHEAD 1.
        write_record<restart::node_row>(records, i + 1, step.NCODE[i], places[i], head_factor * Y[i] + step.P[i],
                                        step.Q[i]);
    });
}

}  // namespace korva
