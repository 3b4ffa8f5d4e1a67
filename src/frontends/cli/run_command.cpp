#include "frontends/cli/run_command.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>

#include "base/failure.h"
#include "conversion/conversion.h"
#include "conversion/step_selection.h"
#include "frontends/cli/interruption.h"
#include "frontends/cli/progress.h"
#include "frontends/cli/run_end.h"
#include "frontends/exit_status.h"

namespace korva::cli {

namespace {

OutputRequest request_of(const RunOptions& options, const ProductDescriptor& product) {
    const bool standard_output = names_standard_output(options.output);
    if (standard_output && !product.to_standard_output) {
        throw Failure("cannot write " + std::string(product.described_as) + " to standard output", options.output,
                      "it needs a file name");
    }
    OutputRequest request;
    request.files = product.output_files(options.output);
    request.standard_output = standard_output;
    // Scripts read the status: after it, the outputs hold this run's steps
    // and nothing else, and no special file is ever written over.
    request.rules = {.regular_files_only = true, .only_this_run = true};
    return request;
}

bool holds_one_step(const RunOptions& options, const ProductDescriptor& product) {
    return product.holds_one_step != nullptr && product.holds_one_step(options.output);
}

// --steps, or its default: every step, or the last for an output that holds
// one; such an output refuses a list that can name more.
StepList step_list_of(const RunOptions& options, const ProductDescriptor& product) {
    const bool one = holds_one_step(options, product);
    const std::string& text = options.steps.empty() ? std::string(one ? "last" : "all") : options.steps;
    std::string error;
    std::optional<StepList> list = parse_step_list(text, error);
    if (!list) throw Failure("bad step list", text, error);
    if (options.follow && one) {
        throw Failure("a .vtu output holds one step", options.output,
                      "--follow adds the steps as they come; a .pvd output holds a series");
    }
    if (options.follow && list->last) {
        throw Failure("--steps last cannot be followed", text,
                      "the last step is known only once the analysis ends; name the steps, or leave --follow out");
    }
    if (one && !names_one_step(*list)) {
        throw Failure("a .vtu output holds one step", options.output,
                      "--steps " + text + " selects more; a .pvd output holds a series");
    }
    return std::move(*list);
}

// A stop (the normal end of a following) before the mesh part was read:
// nothing is written, no output opened.
int tell_stopped_early(const std::string& result, int signal) {
    tell("nothing written: following ended by " + std::string(signal == SIGINT ? "SIGINT" : "SIGTERM") +
         " before " + shown(result) + " held its mesh part");
    return kNoStepMatched;
}

}  // namespace

int run_product(const RunOptions& options, const ProductDescriptor& product, const ProductSettings* settings) {
    const auto start = std::chrono::steady_clock::now();
    const OutputRequest request = request_of(options, product);
    StepList list = step_list_of(options, product);
    require_output_folder(request);

    const volatile std::sig_atomic_t& stop = catch_interruptions();
    Progress progress(!options.quiet && ::isatty(2) == 1, options.follow);
    // An analysis is often started after its following: the file may come later.
    const std::chrono::seconds idle(options.idle);
    if (options.follow && !await_file(options.result, {.idle = idle, .stop = &stop, .told = &progress})) {
        progress.clear();
        return tell_stopped_early(options.result, stop);
    }
    Conversion conversion(options.result);
    conversion.stop_when_set(stop);
    progress.reading(conversion.reader());
    if (options.follow) {
        conversion.follow(idle);
        if (!conversion.wait_for_mesh(&progress)) {
            progress.clear();
            return tell_stopped_early(options.result, stop);
        }
    }
    conversion.reader().require_result_file();
    conversion.read_mesh();
    conversion.open_outputs(product, request, settings);
    conversion.write_mesh_parts();

    const StepSelection selection = StepSelection::by_list(std::move(list), options.every);
    ConversionResult result = conversion.convert_steps(selection, &progress);
    conversion.finish();
    // A stop while finishing (pictures are drawn then) interrupts too.
    if (result.stopped_by == 0) result.stopped_by = conversion.stop_asked();
    progress.clear();
    return report_run_end(
        {conversion, result, progress, request, start, options.quiet, options.follow ? options.idle : 0});
}

}  // namespace korva::cli
