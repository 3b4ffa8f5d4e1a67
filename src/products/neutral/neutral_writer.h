// The neutral file, format version 4.5: the model blocks once (NEUMODEL:
// 100, 401, 402, 403, 404; NEUGROUP: 408), then an output set per converted
// step (NEUSTEP: the averaging over every slot, then NEUOUT: 450 and 451).
#pragma once

#include <cstdint>

#include "model/averaging.h"
#include "model/nodal_fields.h"
#include "model/mesh.h"
#include "model/step.h"
#include "textio/row_splitter.h"
#include "textio/text_stream.h"

namespace korva {

// The counters one neutral file carries through a run. IOFEM names the
// output unit the file is written on; it is kept for completeness.
struct NeutralCounters {
    std::int32_t IOFEM = 8;
    std::int32_t NSET = 0;       // output sets written so far
    std::int32_t NGROUP = 20000; // the id of the last element group
};

void NEUMODEL(TextStream& out, const Mesh& mesh);

// Adds 1 to NGROUP and writes it as the group id.
void NEUGROUP(TextStream& out, const Mesh& mesh, NeutralCounters& counters);

// Derives `nodal` with `averaging` (over every slot, made for this mesh),
// then writes output set NSET + 1 (NSET grows). `rows` formats the value
// rows on two cores when it has a worker.
void NEUSTEP(TextStream& out, const Mesh& mesh, const Step& step, const AveragingPlan& averaging, NodalFields& nodal,
             NeutralCounters& counters, RowSplitter& rows = RowSplitter::unthreaded());

}  // namespace korva
