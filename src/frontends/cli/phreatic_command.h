// `korvaconv phreatic RESULT [-o FILE]`: the phreatic line of each step as
// coordinates, CSV or GeoJSON by the output's extension.
#pragma once

#include <CLI/CLI.hpp>

#include "frontends/cli/run_command.h"

namespace korva::cli {

CLI::App* add_phreatic_command(CLI::App& app, RunOptions& options);

// Returns the exit status; throws Failure for a failure (status 2).
int run_phreatic(const RunOptions& options);

}  // namespace korva::cli
