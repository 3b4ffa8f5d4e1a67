// `korvaconv flux RESULT (--line NAME=X1,Y1:X2,Y2... | --lines FILE)...`:
// the discharge through sections, step by step, as CSV and as line charts.
#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "frontends/cli/run_command.h"
#include "frontends/cli/table_options.h"

namespace korva::cli {

struct FluxOptions {
    RunOptions run;
    ChartOptions chart;
    bool cumulative = false;
    std::vector<std::string> lines;       // NAME=X1,Y1:X2,Y2[:...]
    std::vector<std::string> line_files;  // rows name,x,y, one per vertex
};

CLI::App* add_flux_command(CLI::App& app, FluxOptions& options);

// Returns the exit status; throws Failure for a failure (status 2).
int run_flux(const FluxOptions& options);

}  // namespace korva::cli
