// The corners of an element as the geometry sees them, and the flow region:
// the active elements whose corners all name nodes at finite coordinates,
// the part of the mesh every analysis (points, lines, the picture's field)
// interpolates in.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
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

// Element `e` (1-based) as it lies, active or not: its corners when every
// one names a node of the mesh at finite coordinates; nullopt otherwise
// (nothing can be drawn or interpolated in it).
std::optional<ElementShape> placed_shape(const Mesh& mesh, std::int32_t e);

// The shape of element `e` when it is part of the flow region (active, and
// placed); nullopt otherwise.
std::optional<ElementShape> element_shape(const Mesh& mesh, std::int32_t e);

// Every element of the flow region, by ascending element number.
std::vector<ElementShape> flow_region(const Mesh& mesh);

// Whether every corner of element `e` lies at finite coordinates (its
// corners name nodes).
bool corners_finite(const Mesh& mesh, std::int32_t e);
// The active elements whose corners name nodes but not all at finite
// coordinates, which every analysis leaves out of the flow region, and the
// warning that says so ("" for none).
std::int64_t elements_not_finite(const Mesh& mesh);
std::string not_finite_warning(std::int64_t count);

// The distance from (x, y) to the element: 0 inside or on its border.
double distance_to(const ElementShape& shape, double x, double y);

}  // namespace korva
