#include "model/averaging.h"

#include <algorithm>

namespace korva {

namespace {

void clear(NodalFields& nodal, std::int32_t nodes) {
    for (std::int32_t i = 0; i < nodes; ++i) {
        nodal.NCNT[i] = 0;
        nodal.VX[i] = 0.0;
        nodal.VY[i] = 0.0;
    }
}

void add(NodalFields& nodal, std::int32_t n, std::int32_t nodes, const Step& step, std::int32_t e) {
    if (n < 1 || n > nodes) return;
    ++nodal.NCNT[n - 1];
    nodal.VX[n - 1] += step.VXE[e - 1];
    nodal.VY[n - 1] += step.VYE[e - 1];
}

// Without a branch, so that the divisions go four at a time: a node no
// corner reached holds 0, which a division by 1 leaves as it is.
void divide(NodalFields& nodal, std::int32_t nodes) {
    for (std::int32_t i = 0; i < nodes; ++i) {
        const double count = static_cast<double>(std::max(nodal.NCNT[i], 1));
        nodal.VX[i] /= count;
        nodal.VY[i] /= count;
    }
}

}  // namespace

void average_over_active_corners(const Mesh& mesh, const Step& step, NodalFields& nodal) {
    const std::int32_t nodes = mesh.nodes();
    const ElementTable& table = mesh.elements;
    clear(nodal, nodes);
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        if (table.kind(e) == ElementKind::Inactive) continue;
        const std::int32_t corners = table.corner_count(e);
        for (std::int32_t j = 1; j <= corners; ++j) add(nodal, table.NODE(e, j), nodes, step, e);
    }
    divide(nodal, nodes);
}

void average_over_every_slot(const Mesh& mesh, const Step& step, NodalFields& nodal) {
    const std::int32_t nodes = mesh.nodes();
    clear(nodal, nodes);
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        for (std::int32_t slot = 1; slot <= 4; ++slot) add(nodal, mesh.elements.NODE(e, slot), nodes, step, e);
    }
    divide(nodal, nodes);
}

}  // namespace korva
