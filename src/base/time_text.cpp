/*
 * Looks units up by name and turns a count of seconds into short text. Both unit searches walk
 * kTimeUnits, which has to stay sorted from the smallest unit to the largest. readable_time joins
 * the rest: readable_unit picks the unit, and the quotient goes through three_digits.
 */
#include "base/time_text.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace korva {

std::optional<TimeUnit> time_unit_named(std::string_view name) {
    for (const TimeUnit& unit : kTimeUnits) {
        if (unit.name == name) return unit;
    }
    return std::nullopt;
}

std::string time_unit_names() {
    std::string names;
    for (const TimeUnit& unit : kTimeUnits) {
        if (!names.empty()) names += unit.name == kTimeUnits[std::size(kTimeUnits) - 1].name ? " or " : ", ";
        names += unit.name;
    }
    return names;
}

TimeUnit readable_unit(double seconds) {
    TimeUnit best = kSeconds;
    for (const TimeUnit& unit : kTimeUnits) {
        // The last unit that passes wins: 7200 passes s, min and h but not d, so h is kept. NaN
        // fails every comparison and stays in seconds.
        if (std::fabs(seconds) >= unit.seconds) best = unit;
    }
    return best;
}

std::string three_digits(double value) {
    if (!std::isfinite(value) || value == 0.0 || std::fabs(value) >= 1e15 || std::fabs(value) < 1e-6) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3g", value);
        return text;
    }
    // Decimals that leave three significant digits, after rounding to them
    // (9.996 is "10", not "10.0").
    char text[48];
    std::snprintf(text, sizeof text, "%.2e", value);
    const double rounded = std::strtod(text, nullptr);
    // For 0.0025 the magnitude is -3, so five decimals give "0.00250", trimmed below to "0.0025".
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    std::snprintf(text, sizeof text, "%.*f", std::max(0, 2 - magnitude), rounded);
    std::string out(text);
    if (out.find('.') != std::string::npos) {
        out.erase(out.find_last_not_of('0') + 1);
        if (out.back() == '.') out.pop_back();
    }
    return out;
}

std::string readable_time(double seconds) {
    const TimeUnit unit = readable_unit(seconds);
    return three_digits(seconds / unit.seconds) + " " + std::string(unit.name);
}

}  // namespace korva
