// NEUSTEP: the nodal fields with the neutral file's own averaging of element
// velocities onto the nodes, then the output set of the step (NEUOUT).
#include "products/neutral/neutral_blocks.h"
#include "products/neutral/neutral_writer.h"

namespace korva {

void NEUSTEP(TextStream& out, const Mesh& mesh, const Step& step, const AveragingPlan& averaging, NodalFields& nodal,
             NeutralCounters& counters, RowSplitter& rows) {
    derive_nodal_fields(mesh, step, averaging, nodal);
    neutral::NEUOUT(out, mesh, step, nodal, counters.NSET, rows);
}

}  // namespace korva
