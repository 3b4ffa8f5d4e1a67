// Where a point lies inside an element, as the weights of the element's own
// shape functions at it: linear (barycentric) on a triangle, bilinear on a
// quadrilateral, whose isoparametric map x(ξ, η) is inverted by Newton's
// method. A value at the point is the weighted sum of the corner values, so
// a field the shape functions hold (any linear field; on a parallelogram any
// bilinear one) is reproduced exactly.
#pragma once

#include <array>
#include <optional>

#include "model/element_shape.h"

namespace korva {

using ShapeWeights = std::array<double, 4>;  // the fourth 0 on a triangle

// The weights at (x, y) when the point lies in the element or on its border
// (within `tolerance` in the element's local coordinates, relative to its
// size); nullopt outside, or when (x, y) is not finite.
std::optional<ShapeWeights> shape_weights(const ElementShape& shape, double x, double y, double tolerance);

// The bilinear shape functions N1..N4 at (ξ, η) in [-1, 1]², corners in order.
ShapeWeights bilinear(double xi, double eta);

}  // namespace korva
