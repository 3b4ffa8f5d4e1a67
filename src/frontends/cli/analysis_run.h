// One run of an analysis (`probe`, `flux`) over the step groups of a result
// file: the step selection, the progress line, the statuses and the summary
// of `convert`, with the analysis' own table as the output.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "model/mesh.h"
#include "products/product.h"

namespace korva::cli {

struct AnalysisOptions {
    std::string result;
    std::string output = "-";  // "-": standard output
    std::string steps = "all";
    std::int32_t every = 1;
    bool quiet = false;
};

// RESULT, --steps, --every, -o and -q of an analysis' command.
void add_analysis_options(CLI::App& command, AnalysisOptions& options);

// Opens the analysis' output once the mesh is read; whatever it refuses
// (a place outside the mesh) it throws as a Failure before any step is read.
using OpenAnalysis = std::function<std::unique_ptr<ProductSink>(const Mesh& mesh, const OutputRequest& request)>;

// Returns the exit status; throws Failure for a failure (status 2).
int run_analysis(const AnalysisOptions& options, const OpenAnalysis& open);

}  // namespace korva::cli
