/*
 * Runs an analysis from parsed options to exit status. The step list and the output folder are
 * checked first, then the mesh is read, the caller's function opens the output for it, and the
 * selected steps are passed through. Conversion carries the reader and the output between these
 * stages, so their order matters.
 */
#include "frontends/cli/analysis_run.h"

#include <unistd.h>

#include <chrono>
#include <optional>

#include "base/failure.h"
#include "conversion/conversion.h"
#include "conversion/step_selection.h"
#include "frontends/cli/every_option.h"
#include "frontends/cli/interruption.h"
#include "frontends/cli/progress.h"
#include "frontends/cli/run_end.h"

namespace korva::cli {

void add_analysis_options(CLI::App& command, AnalysisOptions& o) {
    command.add_option("RESULT", o.result, "The result file of the analysis")->required();
    // default_str sets just the text shown in the help; the value used when the option is absent
    // is the initializer in AnalysisOptions.
    command.add_option("-o,--output", o.output, "The CSV file; - for standard output")->default_str("-");
    command.add_option("--steps", o.steps, "all, last, or step numbers and ranges: 1,5,10-20,last")->default_str("all");
    add_every_option(command, o.every);
    command.add_flag("-q,--quiet", o.quiet, "No progress line and no summary");
}

int run_analysis(const AnalysisOptions& options, const OpenAnalysis& open) {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    std::optional<StepList> list = parse_step_list(options.steps, error);
    // A bad list fails before the result file is read or an output opened.
    if (!list) throw Failure("bad step list", options.steps, error);
    OutputRequest request;
    request.files = {options.output};
    request.standard_output = options.output == "-";
    request.rules = {.regular_files_only = true, .only_this_run = true};
    require_output_folder(request);

    Conversion conversion(options.result);
    conversion.stop_when_set(catch_interruptions());
    conversion.reader().require_result_file();
    const Mesh& mesh = conversion.read_mesh();
    // The identity of the result file must be in the request before open receives it on the next
    // line.
    request.source = conversion.reader().identity();
    conversion.write_to(open(mesh, request));
    conversion.write_mesh_parts();

    // The list is moved from here and must not be used again. A StepSelector keeps a reference to
    // its selection, so this local has to outlive the conversion of the steps.
    const StepSelection selection = StepSelection::by_list(std::move(*list), options.every);
    // Progress is meant for a terminal: with standard error redirected, or with --quiet, it is
    // switched off.
    Progress progress(!options.quiet && ::isatty(2) == 1, conversion.reader());
    const ConversionResult result = conversion.convert_steps(selection, &progress);
    conversion.finish();
    progress.clear();
    return report_run_end({conversion, result, progress, request, start, options.quiet});
}

}  // namespace korva::cli
