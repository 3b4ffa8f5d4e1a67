#include "model/local_frame.h"

#include <algorithm>
#include <cmath>

namespace korva {

double scaled_difference(double a, double b, double scale) {
    const double d = a - b;
    if (std::isfinite(d)) return d / scale;
    return (a * 0.5 - b * 0.5) / scale * 2.0;
}

LocalFrame::LocalFrame(const double* x, const double* y, std::int32_t corners) : x0_(x[0]), y0_(y[0]) {
    double half = 0.0;
    for (std::int32_t i = 1; i < corners; ++i) {
        half = std::max({half, std::abs(scaled_difference(x[i], x0_, 2.0)), std::abs(scaled_difference(y[i], y0_, 2.0))});
    }
    // A point of an element has no size: any unit shows its (zero) extent.
    if (half > 0.0 && std::isfinite(half)) half_size_ = half;
}

Extent widened_box(const double* x, const double* y, std::int32_t corners) {
    Extent box;
    for (std::int32_t i = 0; i < corners; ++i) box.add({x[i], y[i]});
    const double pad = 4.0 * kRelativeTolerance * LocalFrame(x, y, corners).half_size();
    return {{box.low.x - pad, box.low.y - pad}, {box.high.x + pad, box.high.y + pad}};
}

LocalPoint LocalFrame::local(double x, double y) const {
    // Halved after the division: a subnormal difference keeps its last bit.
    return {scaled_difference(x, x0_, half_size_) * 0.5, scaled_difference(y, y0_, half_size_) * 0.5};
}

}  // namespace korva
