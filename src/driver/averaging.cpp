/*
 * Sums element velocities at their corner nodes while counting the contributions in NCNT, then
 * divides each sum by its count.
 */
#include "driver/averaging.h"

namespace korva {

void average_nodal_velocities(std::int32_t NUMNP, std::int32_t NUMEL, const ElementTable& elements,
                              std::int32_t maxnode, const NodeArray<double>& VXE, const NodeArray<double>& VYE,
                              NodeArray<double>& VX, NodeArray<double>& VY, NodeArray<std::int32_t>& NCNT) {
    const std::int32_t nodes = entity_count(NUMNP);
    const std::int32_t rows = entity_count(NUMEL, maxnode);
    for (std::int32_t i = 0; i < nodes; ++i) {
        NCNT[i] = 0;
        VX[i] = 0.0;
        VY[i] = 0.0;
    }
    for (std::int32_t e = 1; e <= rows; ++e) {
        if (MAT(elements, maxnode, e) <= 0) continue;
        // A triangle repeats its third node as the fourth; visiting both would weigh the element
        // twice at that node.
        const std::int32_t corners = NODE(elements, maxnode, e, 3) == NODE(elements, maxnode, e, 4) ? 3 : 4;
        for (std::int32_t j = 1; j <= corners; ++j) {
            const std::int32_t n = NODE(elements, maxnode, e, j);
            if (n < 1 || n > nodes) continue;
            ++NCNT[n - 1];
            VX[n - 1] += VXE[e - 1];
            VY[n - 1] += VYE[e - 1];
        }
    }
    for (std::int32_t i = 0; i < nodes; ++i) {
        // A node without contributions keeps its zeros and avoids a division by zero. Two elements
        // with 2.0 and 4.0 give 6.0 / 2 = 3.0.
        if (NCNT[i] == 0) continue;
        const double count = static_cast<double>(NCNT[i]);
        VX[i] /= count;
        VY[i] /= count;
    }
}

}  // namespace korva
