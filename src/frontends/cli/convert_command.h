// `korvaconv convert RESULT OUTPUT [options]`: one conversion without
// questions, a summary and a progress line on standard error.
#pragma once

#include <any>
#include <cstdint>
#include <string>

namespace korva::cli {

struct ConvertOptions {
    std::string result;
    std::string output;
    std::string to;              // empty: from OUTPUT's extension
    std::string steps;           // empty: all, or last for an output of one step
    std::int32_t every = 1;
    std::string head;            // empty: not given (pressure)
    bool quiet = false;
    std::any settings;           // the product's own (see OutputRequest)
};

// Returns the exit status; throws Failure for a failure (status 2).
int run_convert(const ConvertOptions& options);

}  // namespace korva::cli
