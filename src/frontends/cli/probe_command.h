// `korvaconv probe RESULT (--node N | --at NAME=X,Y | --points FILE)...`:
// time histories of heads and velocities at nodes and points, as CSV and
// as line charts; with `--along NAME=X1,Y1:X2,Y2[:...]`, the values along a
// line instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "frontends/cli/run_command.h"
#include "frontends/cli/table_options.h"

namespace korva::cli {

struct ProbeOptions {
    RunOptions run;
    ChartOptions chart;
    std::vector<std::int32_t> nodes;
    std::vector<std::string> points;       // NAME=X,Y or X,Y
    std::vector<std::string> point_files;  // rows name,x,y
    // The place options in the order given (Node, At, Points), one entry
    // per value; empty: nodes, then points, then the files.
    enum class PlaceOption : char { Node, At, Points };
    std::vector<PlaceOption> order;
    std::string fields = "total_head";
    bool long_form = false;
    std::string along;          // NAME=X1,Y1:X2,Y2[:...]: a profile in place of the histories
    std::int32_t samples = 101;  // the profile's points
};

CLI::App* add_probe_command(CLI::App& app, ProbeOptions& options);

// Returns the exit status; throws Failure for a failure (status 2).
int run_probe(const ProbeOptions& options);

}  // namespace korva::cli
