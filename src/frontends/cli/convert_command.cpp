#include "frontends/cli/convert_command.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "base/failure.h"
#include "conversion/conversion.h"
#include "conversion/product_registry.h"
#include "conversion/step_selection.h"
#include "frontends/exit_status.h"
#include "model/file_growth.h"
#include "frontends/cli/interruption.h"
#include "frontends/cli/product_words.h"
#include "frontends/cli/progress.h"

namespace korva::cli {

namespace fs = std::filesystem;

namespace {

// OUTPUT that names standard output.
constexpr std::string_view kStandardOutputName = "-";

// The product and where it goes.
struct Target {
    const ProductDescriptor& product;
    OutputRequest request;
};

const ProductDescriptor& product_of(const ConvertOptions& options) {
    if (!options.to.empty()) {
        if (const ProductDescriptor* product = product_named(options.to)) return *product;
        throw Failure("unknown product", options.to, product_names(", ", " or "));
    }
    if (const ProductDescriptor* product = product_for_output(options.output)) return *product;
    throw Failure("cannot tell the product from the output name", options.output, "use --to " + product_names("|", "|"));
}

// The head style asked for; a product without one refuses --head, so that
// the option is never silently ignored.
std::int32_t head_style(const std::string& head, const ProductDescriptor& product) {
    if (head.empty()) return 0;
    if (!product.takes_head_style) {
        throw Failure("--head applies to " + products_with_head_style() + " only", head);
    }
    if (head == "pressure") return 0;
    if (head == "total") return 1;
    throw Failure("unknown head style", head, "pressure or total");
}

bool to_standard_output(const ConvertOptions& options) { return options.output == kStandardOutputName; }

// A missing folder is named as such, before the result file is read.
void require_output_folder(const ConvertOptions& options, const std::string& output) {
    if (to_standard_output(options)) return;
    const fs::path folder = fs::path(output).parent_path();
    std::error_code error;
    if (!folder.empty() && !fs::is_directory(folder, error)) throw Failure("output folder not found", folder.string());
}

Target target_of(const ConvertOptions& options) {
    Target target{product_of(options), {}};
    if (to_standard_output(options) && !target.product.to_standard_output) {
        throw Failure("cannot write " + std::string(target.product.described_as) + " to standard output",
                      options.output, "it needs a file name");
    }
    target.request.files = target.product.output_files(options.output);
    target.request.standard_output = to_standard_output(options);
    target.request.IHEAD = head_style(options.head, target.product);
    target.request.settings = options.settings;
    // Scripts read the status: after it, the outputs hold this run's steps
    // and nothing else, and no special file is ever written over.
    target.request.rules = {.regular_files_only = true, .only_this_run = true};
    return target;
}

bool holds_one_step(const ConvertOptions& options, const ProductDescriptor& product) {
    return product.holds_one_step != nullptr && product.holds_one_step(options.output);
}

// --steps, or its default: every step, or the last for an output that holds
// one; such an output refuses a list that can name more.
StepList step_list_of(const ConvertOptions& options, const ProductDescriptor& product) {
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

// "312 bytes", "45.1 kB", "12.3 MB".
std::string size_words(std::uintmax_t bytes) {
    if (bytes < 1000) return std::to_string(bytes) + " bytes";
    char text[32];
    const bool mega = bytes >= 1000000;
    std::snprintf(text, sizeof text, mega ? "%.1f MB" : "%.1f kB", static_cast<double>(bytes) / (mega ? 1e6 : 1e3));
    return text;
}

std::string size_text(const std::string& path) {
    std::error_code error;
    const auto bytes = fs::file_size(path, error);
    return error ? path : path + " (" + size_words(bytes) + ")";
}

// The step files of a VTK series: the regular files in its folder.
std::uintmax_t folder_bytes(const std::string& folder) {
    std::error_code error;
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) bytes += entry.file_size(error);
    }
    return bytes;
}

// A product with a step folder: its first output by name, the folder's
// files by size; any other: every output by size.
std::string outputs_text(const OutputRequest& request, const ProductSink& product) {
    const std::vector<std::string>& files = request.files;
    if (request.standard_output) return "standard output";
    if (const std::string folder = product.step_folder(); !folder.empty()) {
        const std::string named = product.step_folder_only() ? folder + "/" : files.front() + " and its step files";
        return named + " (" + size_words(folder_bytes(folder)) + ")";
    }
    std::string text;
    for (const std::string& file : files) text += (text.empty() ? "" : " and ") + size_text(file);
    return text;
}

// How a following ended: ", following until SIGTERM".
std::string following_end(const ConvertOptions& options, int signal) {
    if (!options.follow) return {};
    if (signal != 0) return std::string(", following until ") + (signal == SIGINT ? "SIGINT" : "SIGTERM");
    return ", following until " + std::to_string(options.idle) + " s without growth";
}

void summarise(const ConvertOptions& options, const Conversion& conversion, const OutputRequest& request,
               const Progress& progress, std::chrono::steady_clock::time_point start, int signal) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const StepNumbers& written = progress.written();
    char took[32];
    std::snprintf(took, sizeof took, "%.2f s", seconds);
    tell("wrote " + std::to_string(written.count()) + " step" + (written.count() == 1 ? "" : "s") + " (" +
         written.text() + "; " + time_span(progress.first_time(), progress.last_time()) + ") of " + options.result +
         " to " + outputs_text(request, conversion.product()) + " in " + took + following_end(options, signal));
}

// Warns of a file that is cut or damaged inside a step group, or has stray
// bytes after the last; true when it does.
bool warn_of_end(const ConversionResult& result, const ResultReader& reader) {
    const std::string end = end_of_groups(result, reader);
    if (end.empty()) return false;
    tell("warning: " + end + "; " + std::to_string(result.groups_read) + " complete step group" +
         (result.groups_read == 1 ? "" : "s") + " before it");
    return true;
}

int tell_interrupted(int signal, const std::string& output, const Progress& progress) {
    const StepNumbers& written = progress.written();
    tell("interrupted " +
         (written.count() == 0 ? std::string("before the first step") : "after step " + std::to_string(written.last())) + " (" +
         std::to_string(written.count()) + " step" + (written.count() == 1 ? "" : "s") + " written to " +
         shown(output) + ")");
    return interrupted_status(signal);
}

void tell_no_match(const ResultReader& reader, const Progress& progress) {
    const StepNumbers& held = progress.held();
    const std::string holds = held.count() == 0 ? "no step group" : std::to_string(held.count()) + " step groups, steps " + held.text();
    tell("no step matched the selection: " + shown(reader.name()) + " holds " + holds);
}

}  // namespace

int run_convert(const ConvertOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    const Target target = target_of(options);
    StepList list = step_list_of(options, target.product);
    const std::vector<std::string>& files = target.request.files;
    require_output_folder(options, files.front());

    Conversion conversion(options.result);
    conversion.stop_when_set(catch_interruptions());
    conversion.reader().require_result_file();
    conversion.read_mesh();
    conversion.open_outputs(target.product, target.request);
    conversion.write_mesh_parts();
    if (options.follow) conversion.follow(std::chrono::seconds(options.idle), std::getenv(kTimedLooksVariable) != nullptr);

    const StepSelection selection = StepSelection::by_list(std::move(list), options.every);
    Progress progress(!options.quiet && ::isatty(2) == 1, conversion.reader(), options.follow);
    const ConversionResult result = conversion.convert_steps(selection, &progress);
    conversion.finish();
    progress.clear();
    // A signal is how a following ends as a rule: no failure.
    if (result.stopped_by != 0 && !options.follow) return tell_interrupted(result.stopped_by, files.front(), progress);

    if (const std::int64_t left_out = conversion.product().elements_left_out(); left_out > 0) {
        const bool one = left_out == 1;
        tell("warning: " + std::to_string(left_out) + (one ? " active element names" : " active elements name") +
             " a node outside the mesh and " + (one ? "is" : "are") + " left out of the grid");
    }
    for (const std::string& warning : conversion.product().warnings()) tell("warning: " + warning);
    const bool cut = warn_of_end(result, conversion.reader());
    if (result.steps_written == 0) tell_no_match(conversion.reader(), progress);
    else if (!options.quiet) summarise(options, conversion, target.request, progress, start, result.stopped_by);
    if (cut) return kCutResultFile;
    return result.steps_written == 0 ? kNoStepMatched : kSuccess;
}

}  // namespace korva::cli
