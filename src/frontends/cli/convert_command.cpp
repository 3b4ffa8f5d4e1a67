#include "frontends/cli/convert_command.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "base/failure.h"
#include "conversion/conversion.h"
#include "frontends/exit_status.h"
#include "frontends/cli/interruption.h"
#include "frontends/cli/progress.h"
#include "frontends/cli/step_list.h"

namespace korva::cli {

namespace fs = std::filesystem;

namespace {

struct NamedProduct {
    std::string_view name;
    ProductKind kind;
};
constexpr NamedProduct kProducts[] = {
    {"restart", ProductKind::Restart}, {"tecplot", ProductKind::Tecplot}, {"atlas", ProductKind::Atlas},
    {"neutral", ProductKind::Neutral}, {"vtu", ProductKind::Vtu},
};
constexpr NamedProduct kExtensions[] = {
    {".rst", ProductKind::Restart}, {".plt", ProductKind::Tecplot}, {".dat", ProductKind::Tecplot},
    {".msh", ProductKind::Atlas},   {".neu", ProductKind::Neutral}, {".pvd", ProductKind::Vtu},
};

std::string lower(std::string text) {
    for (char& c : text) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

ProductKind product_of(const ConvertOptions& options) {
    if (!options.to.empty()) {
        for (const NamedProduct& p : kProducts) {
            if (p.name == options.to) return p.kind;
        }
        throw Failure("unknown product", options.to, "restart, tecplot, atlas, neutral or vtu");
    }
    const std::string extension = lower(fs::path(options.output).extension().string());
    for (const NamedProduct& p : kExtensions) {
        if (p.name == extension) return p.kind;
    }
    throw Failure("cannot tell the product from the output name", options.output,
                  "use --to restart|tecplot|atlas|neutral|vtu");
}

std::int32_t head_style(const std::string& head) {
    if (head == "pressure") return 0;
    if (head == "total") return 1;
    throw Failure("unknown head style", head, "pressure or total");
}

// A missing folder is named as such, before the result file is read.
void require_output_folder(const std::string& output) {
    const fs::path folder = fs::path(output).parent_path();
    std::error_code error;
    if (!folder.empty() && !fs::is_directory(folder, error)) throw Failure("output folder not found", folder.string());
}

ProductTarget target_of(const ConvertOptions& options) {
    ProductTarget target;
    target.kind = product_of(options);
    target.path = options.output;
    target.IHEAD = head_style(options.head);
    // Scripts read the status: after it, the outputs hold this run's steps
    // and nothing else, and no special file is ever written over.
    target.rules = {.regular_files_only = true, .only_this_run = true};
    if (target.kind == ProductKind::Atlas) target.results_path = fs::path(options.output).replace_extension(".pst");
    return target;
}

std::string megabytes(std::uintmax_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

std::string size_text(const std::string& path) {
    std::error_code error;
    const auto bytes = fs::file_size(path, error);
    return error ? path : path + " (" + megabytes(bytes) + ")";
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

std::string outputs_text(const ProductTarget& target, const ProductSink& product) {
    if (target.kind == ProductKind::Atlas) return size_text(target.path) + " and " + size_text(target.results_path);
    if (const std::string folder = product.step_folder(); !folder.empty()) {
        return target.path + " and its step files (" + megabytes(folder_bytes(folder)) + ")";
    }
    return size_text(target.path);
}

void summarise(const ConvertOptions& options, const Conversion& conversion, const ProductTarget& target,
               const Progress& progress, std::chrono::steady_clock::time_point start) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const StepNumbers& written = progress.written();
    char took[32];
    std::snprintf(took, sizeof took, "%.2f s", seconds);
    tell("wrote " + std::to_string(written.count()) + " step" + (written.count() == 1 ? "" : "s") +
         " (" + written.text() + "; TIME " + shortest(progress.first_time()) + " to " +
         shortest(progress.last_time()) + ") of " + options.result + " to " + outputs_text(target, conversion.product()) + " in " + took);
}

// Warns of a file that ends inside a step group; true when it does.
bool warn_of_cut(const ConversionResult& result, const ResultReader& reader) {
    if (result.cut) {
        tell("warning: the result file ends inside a step group: " + std::string(result.cut->report()) +
             "; the " + std::to_string(result.groups_read) + " complete groups before it were read");
        return true;
    }
    if (result.stray_bytes > 0) {
        tell("warning: the result file ends inside a step group: " + shown(reader.name()) + " (" +
             std::to_string(result.stray_bytes) + " stray bytes at byte offset " + std::to_string(reader.position()) +
             ")");
        return true;
    }
    return false;
}

int tell_interrupted(int signal, const ProductTarget& target, const Progress& progress) {
    const StepNumbers& written = progress.written();
    tell("interrupted " +
         (written.count() == 0 ? std::string("before the first step") : "after step " + std::to_string(written.last())) + " (" +
         std::to_string(written.count()) + " step" + (written.count() == 1 ? "" : "s") + " written to " +
         shown(target.path) + ")");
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
    std::string error;
    std::optional<StepList> list = parse_step_list(options.steps, error);
    if (!list) throw Failure("bad step list", options.steps, error);
    const ProductTarget target = target_of(options);
    require_output_folder(target.path);

    Conversion conversion(options.result);
    conversion.stop_when_set(catch_interruptions());
    conversion.read_mesh();
    conversion.open_outputs(target);
    conversion.write_mesh_parts();

    StepListFilter filter(std::move(*list), options.every);
    Progress progress(!options.quiet && ::isatty(2) == 1);
    const ConversionResult result = conversion.convert_steps(filter, &progress);
    conversion.finish();
    progress.clear();
    if (result.stopped_by != 0) return tell_interrupted(result.stopped_by, target, progress);

    if (const std::int64_t left_out = conversion.product().elements_left_out(); left_out > 0) {
        tell("warning: " + std::to_string(left_out) +
             " active elements name a node outside the mesh and are left out of the grid");
    }
    const bool cut = warn_of_cut(result, conversion.reader());
    if (result.steps_written == 0) tell_no_match(conversion.reader(), progress);
    else if (!options.quiet) summarise(options, conversion, target, progress, start);
    if (cut) return kCutResultFile;
    return result.steps_written == 0 ? kNoStepMatched : kSuccess;
}

}  // namespace korva::cli
