// The ATLAS pair: atlas.msh (ATLMSH, once per run) and atlas.pst (ATLPST, one
// block per converted step).
#pragma once

#include <cstdint>

#include "model/mesh.h"
#include "model/step.h"
#include "textio/row_splitter.h"
#include "textio/text_stream.h"

namespace korva {

void ATLMSH(TextStream& out, const Mesh& mesh);

// NSTEP: the ordinal of the step's group in the result file (1 for the first
// group read, converted or not).
// `rows` formats the node and element records on two cores when it has a worker.
void ATLPST(TextStream& out, const Mesh& mesh, const Step& step, std::int32_t NSTEP,
            RowSplitter& rows = RowSplitter::unthreaded());

}  // namespace korva
