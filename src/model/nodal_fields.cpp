/*
 * Heads come straight from pressure and elevation; speeds must wait until the plan has averaged
 * the velocities.
 */
#include "model/nodal_fields.h"

#include <algorithm>

#include "model/averaging.h"

namespace korva {

void derive_nodal_fields(const Mesh& mesh, const Step& step, const AveragingPlan& plan, NodalFields& fields) {
    const std::int32_t entries = std::max(mesh.nodes(), 1);
    for (std::int32_t k = 0; k < entries; ++k) fields.H[k] = total_head(step.P[k], mesh.Y[k]);
    plan.average(step, fields);
    // Taken from the averaged vector: components 3 and 4 give 5.
    for (std::int32_t k = 0; k < entries; ++k) fields.V[k] = speed(fields.VX[k], fields.VY[k]);
}

void derive_nodal_fields(const Mesh& mesh, const Step& step, Averaging averaging, NodalFields& fields) {
    // The temporary plan lasts for this call only, so every call builds another.
    derive_nodal_fields(mesh, step, AveragingPlan(mesh, averaging), fields);
}

}  // namespace korva
