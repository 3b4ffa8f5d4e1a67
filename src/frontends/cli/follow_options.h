// --follow and --idle, the same for `convert` and `plot`.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>

namespace korva::cli {

void add_follow_options(CLI::App& command, bool& follow, std::int32_t& idle);

}  // namespace korva::cli
