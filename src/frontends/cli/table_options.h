// A command that writes one CSV table (`probe`, `flux`), with the options
// they share: RESULT, -o, --steps, --every, -q, --follow and --idle.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "frontends/cli/run_command.h"

namespace korva::cli {

// `footer`: the help's paragraph after the options.
CLI::App* add_table_command(CLI::App& app, const std::string& name, const std::string& description,
                            const std::string& footer, RunOptions& options);

}  // namespace korva::cli
