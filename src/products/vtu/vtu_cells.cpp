#include "products/vtu/vtu_cells.h"

namespace korva {

namespace {

bool names_nodes(const Mesh& mesh, std::int32_t e, std::int32_t corners) {
    for (std::int32_t j = 1; j <= corners; ++j) {
        const std::int32_t n = mesh.elements.NODE(e, j);
        if (n < 1 || n > mesh.nodes()) return false;
    }
    return true;
}

}  // namespace

void collect_cells(const Mesh& mesh, VtuCells& cells) {
    cells.count = 0;
    cells.corners = 0;
    cells.left_out = 0;
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        if (mesh.elements.kind(e) == ElementKind::Inactive) continue;
        const std::int32_t corners = mesh.elements.corner_count(e);
        if (!names_nodes(mesh, e, corners)) {
            ++cells.left_out;
            continue;
        }
        cells.element[cells.count++] = e;
        cells.corners += corners;
    }
}

}  // namespace korva
