// Coordinates relative to an element. Every geometric test works in them
// (from the element's first corner, in units of its size), so that its
// answers and tolerances do not change when the model is moved or scaled.
#pragma once

#include <cstdint>

#include "model/element_shape.h"
#include "model/mesh_extent.h"

namespace korva {

// Tolerances of the geometric tests, relative to an element's size: wide
// enough for the rounding of coordinates 10^6 from the origin on elements
// of 1 cm, far below anything a user can place on purpose.
inline constexpr double kRelativeTolerance = 1e-7;

// (a - b) / scale, right where a - b alone would overflow.
double scaled_difference(double a, double b, double scale);

struct LocalPoint {
    double u = 0.0;
    double v = 0.0;
};

// From an element's first corner, in units of its largest extent from that
// corner, so its corners lie in [-1, 1]².
class LocalFrame {
public:
    LocalFrame(const double* x, const double* y, std::int32_t corners);
    explicit LocalFrame(const ElementShape& shape) : LocalFrame(shape.x.data(), shape.y.data(), shape.corners) {}

    LocalPoint local(double x, double y) const;
    // The element's largest extent from its first corner, halved (finite).
    double half_size() const { return half_size_; }

private:
    double x0_, y0_;
    double half_size_ = 1.0;
};

// The box of an element's corners, widened on every side by the tolerance
// of the geometric tests at its size, so that a point the tests take as on
// its border lies in the box.
Extent widened_box(const double* x, const double* y, std::int32_t corners);

}  // namespace korva
