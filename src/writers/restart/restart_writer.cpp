#include "writers/restart/restart_writer.h"

#include "textio/format.h"
#include "textio/list_directed.h"

namespace korva {

namespace {

const Format node_row{"(I5,',',I5,4(',',1P,E12.4))"};

}  // namespace

void write_restart(TextStream& out, const NodeArray<std::int32_t>& NCODE, const NodeArray<double>& X,
                   const NodeArray<double>& Y, const NodeArray<double>& P, const NodeArray<double>& Q,
                   std::int32_t NUMNP, std::int32_t ISTEP, double TIME, std::int32_t IHEAD,
                   std::int32_t /*maxnode: passed along, no part of the rows*/) {
    write_list(out, " LA,TIME ", ISTEP, TIME);
    // The head style is a factor on the elevation: 0 pressure head, 1 total head.
    const double head_factor = static_cast<double>(IHEAD);
    const std::int32_t nodes = entity_count(NUMNP);
    for (std::int32_t i = 0; i < nodes; ++i) {
        write_formatted(out, node_row, i + 1, NCODE[i], X[i], Y[i], head_factor * Y[i] + P[i], Q[i]);
    }
}

}  // namespace korva
