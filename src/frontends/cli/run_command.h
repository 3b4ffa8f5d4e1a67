// One run of a product over the step groups of a result file, the same for
// `convert`, `plot`, `probe` and `flux`: the step selection and its default,
// the outputs and their rules, the following of a file still being written,
// the progress line, the statuses and the summary.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frontends/cli/follow_options.h"
#include "products/product.h"

namespace korva::cli {

struct RunOptions {
    std::string result;
    std::string output;  // "-": standard output
    std::string steps;   // empty: the product's default (all, or last for an output of one step)
    std::int32_t every = 1;
    bool quiet = false;
    // Waits for the groups the analysis still writes; ends after `idle`
    // seconds without growth, or on SIGINT/SIGTERM (then with status 0).
    bool follow = false;
    std::int32_t idle = kDefaultIdleSeconds;
};

// OUTPUT that names standard output.
inline constexpr std::string_view kStandardOutputName = "-";

// Whether OUTPUT names standard output.
inline bool names_standard_output(const std::string& output) { return output == kStandardOutputName; }

// Writes `product` (with its own `settings`, or null for its defaults).
// Returns the exit status; throws Failure for a failure (status 2).
int run_product(const RunOptions& options, const ProductDescriptor& product, const ProductSettings* settings);

}  // namespace korva::cli
