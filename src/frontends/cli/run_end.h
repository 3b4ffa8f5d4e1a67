// What every command that reads the step groups says when the reading is
// over, and the status it ends with: the same lines for `convert`, `plot`,
// `probe` and `flux`.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "conversion/conversion.h"
#include "frontends/cli/progress.h"
#include "products/product.h"

namespace korva::cli {

// Writes one of the program's own lines to standard error: its name in
// front, the line end after.
void tell(const std::string& line);

// A missing folder is named as such, before the result file is read.
void require_output_folder(const OutputRequest& request);

struct RunEnd {
    const Conversion& conversion;  // its reader and its product
    const ConversionResult& result;
    const Progress& progress;
    const OutputRequest& request;  // the outputs, as the summary names them
    std::chrono::steady_clock::time_point start;
    bool quiet = false;
    // While following: --idle, and a signal ends the run as a rule (the
    // summary and status 0, not an interruption). 0 for a plain run.
    std::int32_t following_idle = 0;
};

// One line for an interruption, else the product's warnings, a cut file,
// no step matched or the summary; returns the exit status.
int report_run_end(const RunEnd& run);

}  // namespace korva::cli
