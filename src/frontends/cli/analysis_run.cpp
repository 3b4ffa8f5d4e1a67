#include "frontends/cli/analysis_run.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "base/failure.h"
#include "base/plain_number.h"
#include "conversion/conversion.h"
#include "conversion/step_selection.h"
#include "frontends/cli/interruption.h"
#include "frontends/cli/progress.h"
#include "frontends/exit_status.h"

namespace korva::cli {

namespace fs = std::filesystem;

namespace {

bool to_console(const AnalysisOptions& options) { return options.output == "-"; }

std::string output_name(const AnalysisOptions& options) {
    return to_console(options) ? std::string("standard output") : options.output;
}

void require_output_folder(const AnalysisOptions& options) {
    if (to_console(options)) return;
    const fs::path folder = fs::path(options.output).parent_path();
    std::error_code error;
    if (!folder.empty() && !fs::is_directory(folder, error)) throw Failure("output folder not found", folder.string());
}

std::string plural(std::int64_t count, const std::string& word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

void summarise(const AnalysisOptions& options, const Progress& progress, std::chrono::steady_clock::time_point start) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char took[32];
    std::snprintf(took, sizeof took, "%.2f s", seconds);
    const StepNumbers& written = progress.written();
    tell("wrote " + plural(written.count(), "step") + " (" + written.text() + "; TIME " + plain_number(progress.first_time()) +
         " to " + plain_number(progress.last_time()) + ") of " + options.result + " to " + output_name(options) + " in " +
         took);
}

// The same lines as a conversion's for a cut file, an interruption and a
// selection that matched nothing.
int report_end(const AnalysisOptions& options, const ConversionResult& result, const Conversion& conversion,
               const Progress& progress, std::chrono::steady_clock::time_point start) {
    const StepNumbers& written = progress.written();
    if (result.stopped_by != 0) {
        tell("interrupted " +
             (written.count() == 0 ? std::string("before the first step") : "after step " + std::to_string(written.last())) +
             " (" + plural(written.count(), "step") + " written to " + shown(output_name(options)) + ")");
        return interrupted_status(result.stopped_by);
    }
    const std::string end = end_of_groups(result, conversion.reader());
    if (!end.empty()) tell("warning: " + end + "; " + plural(result.groups_read, "complete step group") + " before it");
    if (result.steps_written == 0) {
        const StepNumbers& held = progress.held();
        tell("no step matched the selection: " + shown(conversion.reader().name()) + " holds " +
             (held.count() == 0 ? std::string("no step group") : plural(held.count(), "step group") + ", steps " + held.text()));
    } else if (!options.quiet) {
        summarise(options, progress, start);
    }
    if (!end.empty()) return kCutResultFile;
    return result.steps_written == 0 ? kNoStepMatched : kSuccess;
}

}  // namespace

void add_analysis_options(CLI::App& command, AnalysisOptions& o) {
    command.add_option("RESULT", o.result, "The result file of the analysis")->required();
    command.add_option("-o,--output", o.output, "The CSV file; - for standard output")->default_str("-");
    command.add_option("--steps", o.steps, "all, last, or step numbers and ranges: 1,5,10-20,last")->default_str("all");
    command.add_option("--every", o.every, "Keep every K-th of the selected steps, the first kept")
        ->check(CLI::PositiveNumber)
        ->default_str("1");
    command.add_flag("-q,--quiet", o.quiet, "No progress line and no summary");
}

int run_analysis(const AnalysisOptions& options, const OpenAnalysis& open) {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    std::optional<StepList> list = parse_step_list(options.steps, error);
    if (!list) throw Failure("bad step list", options.steps, error);
    require_output_folder(options);

    Conversion conversion(options.result);
    conversion.stop_when_set(catch_interruptions());
    const Mesh& mesh = conversion.read_mesh();
    OutputRequest request;
    request.files = {options.output};
    request.rules = {.regular_files_only = true, .only_this_run = true};
    request.source = conversion.reader().identity();
    conversion.write_to(open(mesh, request));
    conversion.write_mesh_parts();

    const StepSelection selection = StepSelection::by_list(std::move(*list), options.every);
    Progress progress(!options.quiet && ::isatty(2) == 1, conversion.reader());
    const ConversionResult result = conversion.convert_steps(selection, &progress);
    conversion.finish();
    progress.clear();
    return report_end(options, result, conversion, progress, start);
}

}  // namespace korva::cli
