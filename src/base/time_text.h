// Times for people. The result file declares no unit: TIME is taken as
// seconds unless the user names its unit, and a time is shown in the
// largest unit of which it is at least one ("8.33 d", "45 s").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korva {

struct TimeUnit {
    std::string_view name;  // "s", "min", "h", "d"
    double seconds = 1.0;   // in one unit
};

inline constexpr TimeUnit kSeconds{"s", 1.0};
inline constexpr TimeUnit kTimeUnits[] = {kSeconds, {"min", 60.0}, {"h", 3600.0}, {"d", 86400.0}};

// The unit of that name ("s", "min", "h", "d"); none for any other.
std::optional<TimeUnit> time_unit_named(std::string_view name);

// "s, min, h or d", for messages and help.
std::string time_unit_names();

// The largest unit of which `seconds` (its size) is at least one; seconds
// below one second, and for what is not a finite number.
TimeUnit readable_unit(double seconds);

// `value` with three significant digits, no exponent below 1e15, no
// trailing zeros: "8.33", "1200", "0.0025".
std::string three_digits(double value);

// `seconds` in its readable unit: "8.33 d", "45 s", "-2 h", "nan s".
std::string readable_time(double seconds);

}  // namespace korva
