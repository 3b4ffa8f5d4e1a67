// The colours of a picture: a perceptually uniform map for the values (light
// and hue change evenly from low to high, and the order still reads in grey),
// flat colours for materials, and the greys of what holds no value.
#pragma once

#include <cstdint>
#include <span>

namespace korva {

struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// The map's colour at `t` from 0 (low) to 1 (high); clamped outside.
Rgb value_colour(double t);
// The stops the map interpolates between, evenly spaced from 0 to 1.
std::span<const Rgb> value_colour_stops();

// A flat colour for material number `material` (1, 2, ...).
Rgb material_colour(std::int32_t material);

inline constexpr Rgb kBackground{1.0, 1.0, 1.0};
// Elements outside the flow region (MAT <= 0).
inline constexpr Rgb kInactive{0.86, 0.86, 0.86};
// Elements with a corner value that is not a number or is infinite.
inline constexpr Rgb kNoData{0.55, 0.55, 0.55};

}  // namespace korva
