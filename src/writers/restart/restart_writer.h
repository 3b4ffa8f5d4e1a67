// Restart data for the analysis: a header with the step number and time, then
// one comma-separated row per node.
#pragma once

#include <cstdint>

#include "driver/store.h"
#include "textio/text_stream.h"

namespace korva {

void write_restart(TextStream& out, const NodeArray<std::int32_t>& NCODE, const NodeArray<double>& X,
                   const NodeArray<double>& Y, const NodeArray<double>& P, const NodeArray<double>& Q,
                   std::int32_t NUMNP, std::int32_t ISTEP, double TIME, std::int32_t IHEAD, std::int32_t maxnode);

}  // namespace korva
