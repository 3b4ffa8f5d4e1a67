// `korvaconv convert RESULT OUTPUT [options]`: one conversion without
// questions, a summary and a progress line on standard error.
#pragma once

#include <any>
#include <cstdint>
#include <string>

namespace korva::cli {

// Five minutes: far longer than an analysis takes for one step of the
// models converted here (seconds to a minute or two), so a slow step never
// ends the following, yet a run forgotten beside a finished analysis ends
// soon after it.
inline constexpr std::int32_t kDefaultIdleSeconds = 300;

struct ConvertOptions {
    std::string result;
    std::string output;
    std::string to;              // empty: from OUTPUT's extension
    std::string steps;           // empty: all, or last for an output of one step
    std::int32_t every = 1;
    std::string head;            // empty: not given (pressure)
    bool quiet = false;
    std::any settings;           // the product's own (see OutputRequest)
    // Waits for the groups the analysis still writes; ends after `idle`
    // seconds without growth, or on SIGINT/SIGTERM (then with status 0).
    bool follow = false;
    std::int32_t idle = kDefaultIdleSeconds;
};

// Returns the exit status; throws Failure for a failure (status 2).
int run_convert(const ConvertOptions& options);

}  // namespace korva::cli
