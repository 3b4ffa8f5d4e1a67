// Restart data for the analysis: a header with the step number and time, then
// one comma-separated row per node.
#pragma once

#include <cstdint>

#include "model/mesh.h"
#include "model/step.h"
#include "textio/row_splitter.h"
#include "textio/text_stream.h"

namespace korva {

// IHEAD: 0 writes the pressure head P, 1 the total head P + Y.
// `rows` formats the node rows on two cores when it has a worker.
void write_restart_step(TextStream& out, const Mesh& mesh, const Step& step, std::int32_t IHEAD,
                        RowSplitter& rows = RowSplitter::unthreaded());

}  // namespace korva
