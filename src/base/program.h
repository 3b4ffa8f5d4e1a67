// The program's name, as its usage, its version and its own lines on
// standard error show it. Renaming the program is a change here alone.
#pragma once

#include <string>
#include <string_view>

namespace korva {

inline constexpr std::string_view kProgramName = "korvaconv";

// A line the program says about itself: "korvaconv: " and the text, so that
// a script reading standard error can tell its lines from others'.
inline constexpr std::string_view kLineSeparator = ": ";
inline std::string program_line(std::string_view text) {
    std::string line(kProgramName);
    line += kLineSeparator;
    line += text;
    return line;
}

}  // namespace korva
