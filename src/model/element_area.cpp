/*
 * Computes an element's area in its own local frame and scales it back to model lengths.
 */
#include "model/element_area.h"

#include <array>
#include <cmath>

namespace korva {

double twice_signed_area(std::span<const LocalPoint> corners) {
    double sum = 0.0;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const LocalPoint& a = corners[k];
        const LocalPoint& b = corners[(k + 1) % corners.size()];
        sum += a.u * b.v - b.u * a.v;
    }
    return sum;
}

long double element_area(const ElementShape& shape) {
    const LocalFrame frame(shape);
    std::array<LocalPoint, 4> local{};
    const auto corners = static_cast<std::size_t>(shape.corners);
    for (std::size_t j = 0; j < corners; ++j) local[j] = frame.local(shape.x[j], shape.y[j]);
    const double twice = twice_signed_area({local.data(), corners});
    // One local unit is twice half_size, so the area grows with its square: a local twice-area of
    // 1 and a unit of 10 give 1 / 2 * 10 * 10 = 50.
    const long double size = 2.0L * frame.half_size();
    return std::fabs(static_cast<long double>(twice)) / 2.0L * size * size;
}

}  // namespace korva
