// How long a flow arrow is drawn for a speed, as `--vectors` asks:
//  - scaled: in proportion, the fastest the longest; arrows of less than a
//    pixel are left out (so slow zones show none: their flow is small);
//  - log: by the speed's logarithm over the decades of speed on the page
//    (at most kLogDecades; slower speeds get the shortest arrow), so that
//    wherever there is flow an arrow shows it;
//  - direction: every arrow of one length.
// A speed of 0, or one that is not a number, has no arrow.
#pragma once

#include "analyses/picture/picture_settings.h"

namespace korva {

inline constexpr double kLogDecades = 6.0;

struct ArrowScale {
    VectorScale kind = VectorScale::None;
    double longest = 0.0;   // pixels, of the fastest arrow
    double shortest = 0.0;  // pixels: log's slowest, direction's every arrow
    double fastest = 0.0;   // the speed of the longest arrow
    double slowest = 0.0;   // log: the speed of the shortest arrow

    // Pixels; 0: no arrow.
    double length(double speed) const;
};

// `fastest`, `slowest`: the highest and lowest positive speeds on the page;
// `longest`: the fastest arrow's length in pixels.
ArrowScale arrow_scale(VectorScale kind, double fastest, double slowest, double longest);

// The speed the legend's reference arrow is drawn for: the fastest round
// one (1, 2 or 5 times a power of ten) no faster than the fastest; 0 for
// direction (no speed) or when there is none.
double key_speed(const ArrowScale& scale);

}  // namespace korva
