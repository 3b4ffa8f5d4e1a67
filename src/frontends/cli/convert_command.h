// `korvaconv convert RESULT OUTPUT [options]`: one conversion without
// questions, a summary and a progress line on standard error.
#pragma once

#include <string>

#include "frontends/cli/run_command.h"

namespace korva::cli {

struct ConvertOptions {
    RunOptions run;
    std::string to;    // empty: from OUTPUT's extension
    std::string head;  // empty: not given (pressure)
};

// Returns the exit status; throws Failure for a failure (status 2).
int run_convert(const ConvertOptions& options);

}  // namespace korva::cli
