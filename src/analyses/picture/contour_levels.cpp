#include "analyses/picture/contour_levels.h"

#include <cmath>
#include <string>

#include "analyses/drawing/round_steps.h"
#include "base/failure.h"
#include "base/plain_number.h"

namespace korva {

namespace {

// Lines at most between two colour bar ticks: the round interval chosen.
constexpr int kRoundLines = 15;
// Ticks of the colour bar (legend_layers): a scale they cannot count is
// one colour.
constexpr int kBarTicks = 6;

bool divisible(ValueRange range) {
    return round_value_count(range.low, range.high, round_step(range.high - range.low, kBarTicks)) >= 0;
}

}  // namespace

double smallest_interval(ValueRange range) {
    const double least = (range.high - range.low) / static_cast<double>(kMostContourLines - 1);
    // Powers of ten above 1 are exact: divide by them rather than multiply
    // by their inexact inverse.
    const double digits = std::floor(std::log10(least)) - 2.0;
    if (digits >= 0.0) return std::ceil(least / std::pow(10.0, digits)) * std::pow(10.0, digits);
    return std::ceil(least * std::pow(10.0, -digits)) / std::pow(10.0, -digits);
}

ContourLevels contour_levels(ValueRange range, double interval) {
    if (range.high > range.low && !divisible(range)) {
        // Every value the same colour: the middle of the map.
        return {{range.low, range.low}, 0.0, true};
    }
    if (!(interval > 0.0)) return {range, round_step(range.high - range.low, kRoundLines), false};
    const std::int64_t count = round_value_count(range.low, range.high, interval);
    // Values too large to count the steps by: counted by the span.
    const double lines = count >= 0 ? static_cast<double>(count) : std::floor((range.high - range.low) / interval) + 1.0;
    if (lines > static_cast<double>(kMostContourLines)) {
        const std::string counted = count >= 0 ? std::to_string(count) : std::isfinite(lines) ? plain_number(lines) : "countless";
        throw Failure("too many contour lines", "--interval " + plain_number(interval),
                      counted + " from " + plain_number(range.low) + " to " + plain_number(range.high) +
                          "; the smallest interval allowed there is " + plain_number(smallest_interval(range)));
    }
    if (count < 0) return {range, 0.0, false, true};
    return {range, interval, false};
}

}  // namespace korva
