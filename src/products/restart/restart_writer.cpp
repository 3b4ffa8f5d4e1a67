#include "products/restart/restart_writer.h"

#include "textio/fixed_row.h"
#include "textio/list_directed.h"

namespace korva {

namespace {

constexpr RowLayout node_row{"(I5,',',I5,4(',',1P,E12.4))"};

}  // namespace

void write_restart_step(TextStream& out, const Mesh& mesh, const Step& step, std::int32_t IHEAD) {
    write_list(out, " LA,TIME ", step.ISTEP, step.TIME);
    // The head style is a factor on the elevation: 0 pressure head, 1 total head.
    const double head_factor = static_cast<double>(IHEAD);
    const auto& X = mesh.X;
    const auto& Y = mesh.Y;
    out.rows().write_rows<node_row.length(6)>(out, mesh.nodes(), [&](std::int32_t i, char* at) {
        return format_row<node_row>(at, i + 1, step.NCODE[i], X[i], Y[i], head_factor * Y[i] + step.P[i], step.Q[i]);
    });
}

}  // namespace korva
