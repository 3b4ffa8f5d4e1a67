/*
 * Turns a finished run into console lines and an exit status. report_run_end sets plain
 * interruptions apart first, then prints the product's warnings and the check of the file's end,
 * and last either the no-match line or the summary. The helpers build their text from the RunEnd
 * they are handed and keep nothing between calls. All lines go through tell to file descriptor 2,
 * which leaves standard output to the product's own data.
 */
#include "frontends/cli/run_end.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/failure.h"
#include "base/program.h"
#include "base/write_all.h"
#include "frontends/cli/interruption.h"
#include "frontends/cli/step_numbers.h"
#include "frontends/exit_status.h"

namespace korva::cli {

namespace fs = std::filesystem;

namespace {

// Any count but 1 gets the "s", so 0 gives "0 steps"; `word` must be one whose plural takes a
// plain s.
std::string counted(std::int64_t count, const std::string& word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// "312 bytes", "45.1 kB", "12.3 MB".
std::string size_words(std::uintmax_t bytes) {
    if (bytes < 1000) return std::to_string(bytes) + " bytes";
    // Room enough for the largest std::uintmax_t, which prints as about 19 characters in MB.
    char text[32];
    // The units are decimal: 1000 bytes give "1.0 kB" and 1000000 give "1.0 MB".
    const bool mega = bytes >= 1000000;
    std::snprintf(text, sizeof text, mega ? "%.1f MB" : "%.1f kB", static_cast<double>(bytes) / (mega ? 1e6 : 1e3));
    return text;
}

std::string size_text(const std::string& path) {
    std::error_code error;
    const auto bytes = fs::file_size(path, error);
    // A size that cannot be had leaves the bare path, so the summary line still comes out.
    return error ? path : path + " (" + size_words(bytes) + ")";
}

// The step files of a series: the regular files in its folder.
std::uintmax_t folder_bytes(const std::string& folder) {
    std::error_code error;
    std::uintmax_t bytes = 0;
    // A folder that cannot be opened gives the end iterator, hence a total of 0 instead of an
    // exception. Subfolders are not entered.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) bytes += entry.file_size(error);
    }
    return bytes;
}

std::string output_name(const OutputRequest& request) {
    // Without standard output, `files` must hold at least one name, since front() is not guarded.
    return request.standard_output ? std::string("standard output") : request.files.front();
}

// A product with a step folder: its first output by name, the folder's
// files by size; any other: every output by size.
std::string outputs_text(const OutputRequest& request, const ProductSink& product) {
    if (request.standard_output) return output_name(request);
    // An empty folder name marks a product without step files, which falls through to the sizes of
    // the single outputs.
    if (const std::string folder = product.step_folder(); !folder.empty()) {
        // The size that follows counts the folder alone, also where the first output is named
        // beside it.
        const std::string named = product.step_folder_only() ? folder + "/" : request.files.front() + " and its step files";
        return named + " (" + size_words(folder_bytes(folder)) + ")";
    }
    std::string text;
    // Two files read as "a.csv (312 bytes) and b.csv (45.1 kB)".
    for (const std::string& file : request.files) text += (text.empty() ? "" : " and ") + size_text(file);
    return text;
}

// How a following ended: ", following until SIGTERM".
std::string following_end(const RunEnd& run) {
    if (run.following_idle == 0) return {};
    // The signal is looked at before the idle time, because a signalled run did not end by waiting
    // that time out.
    if (const int signal = run.result.stopped_by; signal != 0) {
        return std::string(", following until ") + (signal == SIGINT ? "SIGINT" : "SIGTERM");
    }
    return ", following until " + std::to_string(run.following_idle) + " s without growth";
}

void summarise(const RunEnd& run) {
    // `start` comes from the same steady clock, so a change of the system time cannot distort the
    // difference.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - run.start).count();
    const StepNumbers& written = run.progress.written();
    char took[32];
    std::snprintf(took, sizeof took, "%.2f s", seconds);
    // The names as the failure lines show them: a terminal must not obey them.
    tell("wrote " + counted(written.count(), "step") + " (" + written.text() + "; " +
         time_span(run.progress.first_time(), run.progress.last_time()) + ") of " +
         shown(run.conversion.reader().name()) + " to " + shown(outputs_text(run.request, run.conversion.product())) +
         " in " + took + following_end(run));
}

int tell_interrupted(const RunEnd& run) {
    const StepNumbers& written = run.progress.written();
    // A product with its own count of the steps it kept returns 0 or more; a negative value falls
    // back to the steps counted by the progress.
    const std::int64_t kept = run.conversion.product().steps_kept();
    // With last step 7 and 5 steps kept: "interrupted after step 7 (5 steps written to ...)".
    tell("interrupted " +
         (written.count() == 0 ? std::string("before the first step") : "after step " + std::to_string(written.last())) +
         " (" + counted(kept >= 0 ? kept : written.count(), "step") + " written to " + shown(output_name(run.request)) + ")");
    return interrupted_status(run.result.stopped_by);
}

void warn_of_product(const ProductSink& product) {
    for (const std::string& warning : product.warnings()) tell("warning: " + warning);
}

// Warns of a file that is cut or damaged inside a step group, or has stray
// bytes after the last; true when it does.
bool warn_of_end(const RunEnd& run) {
    // An empty text means there is nothing to warn of.
    const std::string end = end_of_groups(run.result, run.conversion.reader());
    if (end.empty()) return false;
    tell("warning: " + end + "; " + counted(run.result.groups_read, "complete step group") + " before it");
    return true;
}

void tell_no_match(const RunEnd& run) {
    const StepNumbers& held = run.progress.held();
    // Groups 1, 2 and 3 read as "3 step groups, steps 1-3", which tells the user what could have
    // been selected.
    const std::string holds =
        held.count() == 0 ? "no step group" : counted(held.count(), "step group") + ", steps " + held.text();
    tell("no step matched the selection: " + shown(run.conversion.reader().name()) + " holds " + holds);
}

}  // namespace

void tell(const std::string& line) { write_all(2, program_line(line) + "\n"); }

void require_output_folder(const OutputRequest& request) {
    if (request.standard_output) return;
    // A bare name such as "out.csv" has an empty parent path and means the current folder, so it
    // passes. The check looks at the first output's folder alone.
    const fs::path folder = fs::path(request.files.front()).parent_path();
    std::error_code error;
    // With the error code overload a failed lookup also counts as "not a directory" and ends in
    // the same Failure.
    if (!folder.empty() && !fs::is_directory(folder, error)) throw Failure("output folder not found", folder.string());
}

int report_run_end(const RunEnd& run) {
    // While following, a signal is the ordinary way to stop, so such a run goes on to the warnings
    // and the summary below.
    if (run.result.stopped_by != 0 && run.following_idle == 0) return tell_interrupted(run);
    warn_of_product(run.conversion.product());
    // Kept for later rather than returned at once: a cut file still gets its no-match line or
    // summary.
    const bool cut = warn_of_end(run);
    const bool none = run.result.steps_written == 0;
    // `quiet` silences the summary alone; the warnings and the no-match line are printed
    // regardless.
    if (none) tell_no_match(run);
    else if (!run.quiet) summarise(run);
    // The cut file outranks the empty selection: when both hold, the status is kCutResultFile.
    if (cut) return kCutResultFile;
    return none ? kNoStepMatched : kSuccess;
}

}  // namespace korva::cli
