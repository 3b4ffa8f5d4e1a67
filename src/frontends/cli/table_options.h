// The options of a command that writes one CSV table (`probe`, `flux`):
// RESULT, -o, --steps, --every, -q, --follow and --idle.
#pragma once

#include <CLI/CLI.hpp>

#include "frontends/cli/run_command.h"

namespace korva::cli {

void add_table_options(CLI::App& command, RunOptions& options);

}  // namespace korva::cli
