#include "products/restart/restart_writer.h"

#include "products/restart/restart_layouts.h"
#include "textio/list_directed.h"
#include "textio/record.h"

namespace korva {

void write_restart_step(TextStream& out, const Mesh& mesh, const Step& step, std::int32_t IHEAD, RowSplitter& rows) {
    write_list(out, " LA,TIME ", step.ISTEP, step.TIME);
    // The head style is a factor on the elevation: 0 pressure head, 1 total head.
    const double head_factor = static_cast<double>(IHEAD);
    const auto& X = mesh.X;
    const auto& Y = mesh.Y;
    constexpr std::size_t row = record_size(row_bytes<restart::node_row, 6>);
    write_rows<row>(out, rows, mesh.nodes(), [&](std::int32_t i, auto& records) {
        write_record<restart::node_row>(records, i + 1, step.NCODE[i], X[i], Y[i], head_factor * Y[i] + step.P[i],
                                        step.Q[i]);
    });
}

}  // namespace korva
