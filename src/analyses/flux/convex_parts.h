// The elements of the flow region as convex polygons, counter-clockwise,
// that a straight line can be clipped against: a triangle or a convex
// quadrilateral as it is, a quadrilateral with a reflex corner as two
// triangles split at that corner. Each side carries the share of a piece
// of line lying along it that this part counts: 1/2 on a side two elements
// share (and on the split's diagonal), 1 on the border of the flow region.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/mesh.h"

namespace korva {

struct ConvexPart {
    std::int32_t element = 0;  // 1-based
    std::int32_t corners = 0;  // 3 or 4
    std::array<double, 4> x{};
    std::array<double, 4> y{};
    std::array<double, 4> side_share{};  // side i runs from corner i to corner i + 1
};

std::vector<ConvexPart> convex_parts(const Mesh& mesh);

}  // namespace korva
