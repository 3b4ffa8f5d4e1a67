// NEUSTEP: the neutral file's own averaging of element velocities onto the
// nodes, then the output set of the step (NEUOUT).
#include "products/neutral/neutral_blocks.h"
#include "products/neutral/neutral_writer.h"

namespace korva {

void NEUSTEP(TextStream& out, const Mesh& mesh, const Step& step, NodalVelocities& nodal,
             NeutralCounters& counters) {
    average_over_every_slot(mesh, step, nodal);
    neutral::NEUOUT(out, mesh, step, nodal, counters.NSET);
}

}  // namespace korva
