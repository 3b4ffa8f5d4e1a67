// `korvaconv probe RESULT (--node N | --at NAME=X,Y | --points FILE)...`:
// time histories of heads and velocities at nodes and points, as CSV.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "frontends/cli/analysis_run.h"

namespace korva::cli {

struct ProbeOptions {
    AnalysisOptions run;
    std::vector<std::int32_t> nodes;
    std::vector<std::string> points;       // NAME=X,Y or X,Y
    std::vector<std::string> point_files;  // rows name,x,y
    std::string fields = "total_head";
    bool long_form = false;
};

CLI::App* add_probe_command(CLI::App& app, ProbeOptions& options);

// Returns the exit status; throws Failure for a failure (status 2).
int run_probe(const ProbeOptions& options);

}  // namespace korva::cli
