/*
 * Lists the drawable elements in element order and totals their corners, which gives VtuImage the
 * sizes of its cell arrays.
 */
#include "products/vtu/vtu_cells.h"

namespace korva {

void collect_cells(const Mesh& mesh, VtuCells& cells) {
    // Reset, so that the same object can be filled again.
    cells.count = 0;
    cells.corners = 0;
    cells.left_out = 0;
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        if (mesh.elements.kind(e) == ElementKind::Inactive) continue;
        if (!mesh.corners_name_nodes(e)) {
            ++cells.left_out;
            continue;
        }
        cells.element[cells.count++] = e;
        cells.corners += mesh.elements.corner_count(e);
    }
}

}  // namespace korva
