// `korvaconv plot RESULT OUTPUT [options]`: pictures of the seepage field,
// drawn by the picture product through the same conversion as `convert`
// (the same step selection, statuses, progress line and summary).
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

#include "frontends/cli/run_command.h"
#include "frontends/cli/unit_options.h"

namespace korva::cli {

struct PlotOptions {
    RunOptions run;  // steps empty: last, or all with --follow
    std::string field = "total_head";
    double interval = 0.0;
    std::string range;   // "LO:HI", or empty
    bool no_phreatic = false;
    bool no_vectors = false;
    std::string vectors;  // "scaled", "log", "direction"; empty: the default
    bool mesh = false;
    std::string size = "1200";  // "WxH", or "W" (the height from the model's shape)
    std::string title;
    std::string extent;  // "X0:X1,Y0:Y1", or empty
    UnitOptions units;
};

CLI::App* add_plot(CLI::App& app, PlotOptions& options);

// Returns the exit status; throws Failure for a failure (status 2).
int run_plot(const PlotOptions& options);

}  // namespace korva::cli
