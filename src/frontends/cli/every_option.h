// --every, which every command that reads steps takes: one help text and
// one check, so that one mistake gets one message whatever the command.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>

namespace korva::cli {

void add_every_option(CLI::App& command, std::int32_t& every);

}  // namespace korva::cli
