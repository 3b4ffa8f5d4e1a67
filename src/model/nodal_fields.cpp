#include "model/nodal_fields.h"

#include <algorithm>

#include "model/averaging.h"

namespace korva {

void derive_nodal_fields(const Mesh& mesh, const Step& step, Averaging averaging, NodalFields& fields) {
    const std::int32_t entries = std::max(mesh.nodes(), 1);
    for (std::int32_t k = 0; k < entries; ++k) fields.H[k] = total_head(step.P[k], mesh.Y[k]);
    if (averaging == Averaging::OverActiveCorners) {
        average_over_active_corners(mesh, step, fields);
    } else {
        average_over_every_slot(mesh, step, fields);
    }
    for (std::int32_t k = 0; k < entries; ++k) fields.V[k] = speed(fields.VX[k], fields.VY[k]);
}

}  // namespace korva
