// --length-unit and --time-unit, shared by the commands that draw: the
// result file declares no unit, so lengths are the analysis' own and TIME
// is taken as seconds unless these name them.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "analyses/drawing/display_units.h"

namespace korva::cli {

struct UnitOptions {
    std::string length;  // empty: not named
    std::string time;    // empty: seconds, assumed
};

void add_unit_options(CLI::App& command, UnitOptions& options);

// Throws Failure for a time unit it does not know.
DisplayUnits units_of(const UnitOptions& options);

}  // namespace korva::cli
