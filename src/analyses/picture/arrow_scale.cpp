/*
 * Turns flow speeds into arrow lengths in pixels. The limits are set once from a page's speeds and
 * then used both for each arrow's length and for the legend's speed, which keeps the two in
 * agreement.
 */
#include "analyses/picture/arrow_scale.h"

#include <algorithm>
#include <cmath>

namespace korva {

double ArrowScale::length(double speed) const {
    if (!(speed > 0.0) || !std::isfinite(speed) || !(fastest > 0.0)) return 0.0;
    switch (kind) {
        case VectorScale::Scaled: {
            const double pixels = longest * std::min(speed / fastest, 1.0);
            return pixels >= 1.0 ? pixels : 0.0;
        }
        case VectorScale::Log: {
            const double decades = std::log10(fastest / slowest);
            // With one speed on the page there are no decades to divide by, and the arrow gets the
            // full length.
            if (!(decades > 0.0)) return longest;
            // With speeds from 1e-7 to 1e-3, a speed of 1e-5 lies two decades up of four: f is
            // 0.5, midway between the shortest and the longest.
            const double f = std::clamp(std::log10(speed / slowest) / decades, 0.0, 1.0);
            return shortest + (longest - shortest) * f;
        }
        case VectorScale::Direction: return shortest;
        case VectorScale::None: break;
    }
    return 0.0;
}

ArrowScale arrow_scale(VectorScale kind, double fastest, double slowest, double longest) {
    ArrowScale scale{kind, longest, longest, fastest, fastest};
    if (kind == VectorScale::Log) {
        // A longest of 40 gives 12, and one of 10 gives 4 rather than 3. The inner min keeps the
        // lower bound from passing the upper when the longest is under 4.
        scale.shortest = std::clamp(0.3 * longest, std::min(4.0, longest), longest);
        // Finite and positive, at most kLogDecades below the fastest.
        const double floor = fastest * std::pow(10.0, -kLogDecades);
        scale.slowest = slowest > floor && slowest <= fastest ? slowest : floor;
        if (!(scale.slowest > 0.0)) scale.slowest = fastest;  // the floor below the smallest number
    }
    return scale;
}

double key_speed(const ArrowScale& scale) {
    if (!(scale.fastest > 0.0) || !std::isfinite(scale.fastest) || scale.kind == VectorScale::Direction) return 0.0;
    const double power = std::pow(10.0, std::floor(std::log10(scale.fastest)));
    if (!(power > 0.0) || !std::isfinite(power)) return 0.0;
    // A rounding may put `power` a hair above the fastest.
    for (const double factor : {5.0, 2.0, 1.0, 0.5}) {
        if (factor * power <= scale.fastest) return factor * power;
    }
    return 0.0;
}

}  // namespace korva
