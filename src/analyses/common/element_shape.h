// The corners of an element of the flow region, as the analyses of points
// and lines see it: an active element whose corners all name nodes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/mesh.h"

namespace korva {

struct ElementShape {
    std::int32_t element = 0;  // 1-based
    std::int32_t corners = 0;  // 3 (ElementTable::triangle) or 4
    std::array<std::int32_t, 4> node{};  // 1-based node numbers
    std::array<double, 4> x{};
    std::array<double, 4> y{};
};

// The shape of element `e` (1-based) when it is active and every corner it
// uses names a node of the mesh; nullopt otherwise (such an element is no
// part of the flow region: nothing can be interpolated in it).
std::optional<ElementShape> element_shape(const Mesh& mesh, std::int32_t e);

// Every element of the flow region, by ascending element number.
std::vector<ElementShape> flow_region(const Mesh& mesh);

// The distance from (x, y) to the element: 0 inside or on its border.
double distance_to(const ElementShape& shape, double x, double y);

// The largest extent of the mesh's nodes (1 for a mesh of one point), the
// scale of the analyses' geometric tolerances.
double mesh_extent(const Mesh& mesh);

}  // namespace korva
