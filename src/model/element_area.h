// The area of an element, by the shoelace formula over its corners taken
// relative to the element: finite and exact to rounding for elements of
// any finite size and place.
#pragma once

#include <span>

#include "model/element_shape.h"
#include "model/local_frame.h"

namespace korva {

// Twice the signed area of the polygon through `corners` in order (in the
// frame's units, squared): above 0 counter-clockwise, below 0 clockwise.
double twice_signed_area(std::span<const LocalPoint> corners);

// The element's area in the model's lengths, squared; long double, whose
// range holds the area of any element of finite corners.
long double element_area(const ElementShape& shape);

}  // namespace korva
