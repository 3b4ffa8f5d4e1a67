// The units a chart of the result file's values names. The file declares
// none: lengths are the analysis' own unless the user names theirs, TIME
// is taken as seconds unless told; the chart's note says which it assumed.
#pragma once

#include <string>

#include "analyses/drawing/display_units.h"
#include "base/time_text.h"

namespace korva {

// An x axis of times: the title ("t (h)") and the factor from TIME to the
// numbers shown, in the largest unit the axis spans at least two of (0 to
// 36000 s in h, 0 to 5400 s in min), so that its ticks read as round
// times; a single time, in the largest unit it is at least one of.
struct TimeAxis {
    std::string title;
    double factor = 1.0;
    TimeUnit unit = kSeconds;
};
TimeAxis time_axis(double low_time, double high_time, const DisplayUnits& units);

// "m", or "length" where the user named none.
std::string length_name(const DisplayUnits& units);

// "s", or the unit the user named for TIME: the time in a velocity's unit.
std::string time_name(const DisplayUnits& units);

// What the chart assumed, for its note ("" when the user named both).
std::string units_note(const DisplayUnits& units);

}  // namespace korva
