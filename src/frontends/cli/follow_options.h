// --follow and --idle, the same for every command that reads steps.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>

namespace korva::cli {

// Five minutes: far longer than an analysis takes for one step of the
// models converted here (seconds to a minute or two), so a slow step never
// ends the following, yet a run forgotten beside a finished analysis ends
// soon after it.
inline constexpr std::int32_t kDefaultIdleSeconds = 300;

void add_follow_options(CLI::App& command, bool& follow, std::int32_t& idle);

}  // namespace korva::cli
