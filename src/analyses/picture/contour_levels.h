// The colour scale and the contour interval of a picture, from the range
// given or seen and the interval given, so that no number a user or a file
// brings makes the drawing unbounded: an interval that gives too many lines
// is refused, and a scale that round steps cannot divide (a span below the
// smallest normal number, values too large for their spread, a span past
// the largest number) is drawn in one colour without lines.
#pragma once

#include <cstdint>

#include "analyses/picture/picture_settings.h"

namespace korva {

// The most contour lines a picture draws: more would blacken it.
inline constexpr std::int64_t kMostContourLines = 300;

struct ContourLevels {
    ValueRange scale;       // of the colours; low == high: one colour
    double interval = 0.0;  // between contour lines; 0: none
    bool one_colour = false;  // the range could not be divided (worth a warning)
    // The interval asked for cannot be laid among values this large (its
    // multiples there are past counting one by one): no lines (worth a
    // warning).
    bool lines_left_out = false;
};

// `range`: of the colour scale; `interval`: the one asked for, or 0 for a
// round one. Throws Failure when the interval asked for gives more than
// kMostContourLines lines over the range, naming the smallest it allows.
ContourLevels contour_levels(ValueRange range, double interval);

// The smallest interval that gives at most kMostContourLines lines over
// `range`, rounded up to three digits.
double smallest_interval(ValueRange range);

}  // namespace korva
