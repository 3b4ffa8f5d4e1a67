// Round tick marks for a chart's axis, chosen by a search over nice steps
// (1, 5, 2, 2.5, 4 and 3 times a power of ten, and multiples of them that
// skip labels) scored for simplicity, coverage of the data, density near
// the count wanted and legibility, after Talbot, Lin and Hanrahan's
// extension of Wilkinson's method: 0..36000 gets 0, 10000, ..., 40000 or
// 0, 5000, ..., 35000 as fits, never 0, 7200, 14400.
//
// The data may come from a file: a single value, a span of 1e-9 around 1,
// values near the largest double, values that are not numbers. None of
// them makes the search unbounded; a range that cannot be divided into
// round steps gets its two ends as ticks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korva {

// How an axis meets its data.
enum class AxisFit : std::uint8_t {
    Loose,  // it ends on ticks that cover the data: lines never touch its ends (a y axis)
    Tight,  // it ends at the data, ticks inside only (an x axis of times: no empty stretch)
};

struct AxisTicks {
    double low = 0.0;   // the axis' ends: the data and the ticks both inside
    double high = 1.0;
    double first = 0.0;  // the first tick
    double step = 0.0;   // between ticks; 0: the two ends are the ticks
    std::int32_t count = 0;
    double at(std::int32_t i) const { return step > 0.0 ? first + step * i : i == 0 ? low : high; }
};

// Ticks over the data from `low` to `high` (in either order; equal: a
// range is made around the value), about `wanted` of them (2 or more).
// A tight axis keeps at least two ticks: where only one would lie inside
// the data, it reaches the ticks around it.
AxisTicks axis_ticks(double low, double high, int wanted, AxisFit fit = AxisFit::Loose);

// The power of ten a y axis' labels leave out, named once beside the axis
// ("x1e-6"): a multiple of 3 where the values are very small or very large
// (below 1e-4 or from 1e7), else 0.
int tick_exponent(const AxisTicks& ticks);

// The labels of the ticks divided by 10^exponent: as few digits as tell
// them apart, all with as many decimals ("0.25", "1500", "1.0000000002",
// "0, 5, 10" for 0, 5e-6, 1e-5 and exponent -6). With `exponent` 0, a
// value that would not read well without one has its own ("2e-9", "1.5e12").
std::vector<std::string> tick_labels(const AxisTicks& ticks, int exponent = 0);

}  // namespace korva
