// The hydraulic gradient: the gradient of the total head inside an element,
// from the element's own shape functions. Constant on a triangle (linear
// functions); on a quadrilateral it varies with the place, taken at (ξ, η)
// through the isoparametric map's Jacobian, and at the centroid (ξ = η = 0)
// as the element's one value. Worked relative to the element (heads from
// its first corner's, lengths in units of its size), so that a model moved
// by 10^6 or drawn in cm or hundreds of m gives the same answer to rounding.
#pragma once

#include <array>
#include <cmath>

#include "model/element_shape.h"
#include "model/mesh.h"
#include "model/step.h"

namespace korva {

// dh/dx and dh/dy: dimensionless (a head over a length). Both NaN where
// the element gives no gradient: of no area (or folded flat at the point),
// or a corner head that is not a number.
struct HeadGradient {
    double x = NAN;
    double y = NAN;
};

inline double magnitude(const HeadGradient& g) { return std::hypot(g.x, g.y); }

// Corner values of an element, in its corner order (the fourth unused on a
// triangle).
using CornerValues = std::array<double, 4>;

// The total heads (P + Y) at the corners of `shape` in `step`.
CornerValues corner_total_heads(const ElementShape& shape, const Mesh& mesh, const Step& step);

// The gradient of the field of corner values `h` in `shape` at (ξ, η) of a
// quadrilateral, in [-1, 1]²; a triangle's is the same everywhere.
HeadGradient gradient_at(const ElementShape& shape, const CornerValues& h, double xi, double eta);

// The element's value: at its centroid (ξ = η = 0).
inline HeadGradient element_gradient(const ElementShape& shape, const CornerValues& h) { return gradient_at(shape, h, 0.0, 0.0); }

// Corner `corner` of a quadrilateral at (ξ, η): (-1,-1), (1,-1), (1,1), (-1,1).
inline double corner_xi(int corner) { return corner == 1 || corner == 2 ? 1.0 : -1.0; }
inline double corner_eta(int corner) { return corner >= 2 ? 1.0 : -1.0; }

}  // namespace korva
