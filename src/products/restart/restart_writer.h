// Restart data for the analysis: a header with the step number and time, then
// one comma-separated row per node.
#pragma once

#include <cstdint>

#include "model/mesh.h"
#include "model/step.h"
#include "textio/text_stream.h"

namespace korva {

// IHEAD: 0 writes the pressure head P, 1 the total head P + Y.
void write_restart_step(TextStream& out, const Mesh& mesh, const Step& step, std::int32_t IHEAD);

}  // namespace korva
