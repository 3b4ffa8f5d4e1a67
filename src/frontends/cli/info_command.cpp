#include "frontends/cli/info_command.h"

#include <unistd.h>

#include <cstring>

#include "frontends/exit_status.h"
#include "frontends/cli/file_survey.h"
#include "frontends/cli/json_text.h"
#include "frontends/cli/progress.h"
#include "textio/failure.h"
#include "textio/text_stream.h"

namespace korva::cli {

namespace {

// A long list of steps on a terminal: the first and the last few.
constexpr std::size_t kShortListHead = 10;
constexpr std::size_t kShortListTail = 5;

std::string join(const std::vector<std::int32_t>& numbers) {
    std::string text;
    for (const std::int32_t n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

std::string range_text(const Range& r) {
    return r.empty() ? "none" : "min " + shortest(r.min) + ", max " + shortest(r.max);
}

std::string step_line(const StepEntry& s) {
    return "  step " + std::to_string(s.ISTEP) + "  TIME " + shortest(s.TIME) + "\n";
}

std::string steps_text(const FileSurvey& s, bool shorten) {
    std::string text;
    const std::size_t n = s.steps.size();
    const bool cut_list = shorten && n > kShortListHead + kShortListTail + 1;
    for (std::size_t k = 0; k < n; ++k) {
        if (cut_list && k == kShortListHead) {
            text += "  ... " + std::to_string(n - kShortListHead - kShortListTail) + " more ...\n";
            k = n - kShortListTail - 1;
            continue;
        }
        text += step_line(s.steps[k]);
    }
    return text;
}

std::string as_text(const FileSurvey& s, bool shorten) {
    const std::int32_t elements = s.NUMEL > 0 ? s.NUMEL : 0;
    std::string text = "title          " + shown(s.title) + "\n";
    text += "nodes          " + std::to_string(s.NUMNP) + "\n";
    text += "elements       " + std::to_string(s.NUMEL) + " (" + std::to_string(s.active) + " active, " +
            std::to_string(elements - s.active) + " inactive; " + std::to_string(s.triangles) + " triangles, " +
            std::to_string(elements - s.triangles) + " quadrilaterals)\n";
    text += "materials      " + join(s.materials) + "\n";
    text += "step groups    " + std::to_string(s.steps.size());
    if (!s.steps.empty()) {
        text += ": steps " + std::to_string(s.steps.front().ISTEP) + " to " + std::to_string(s.steps.back().ISTEP) +
                ", TIME " + shortest(s.steps.front().TIME) + " to " + shortest(s.steps.back().TIME);
    }
    text += "\n" + steps_text(s, shorten);
    text += "end            " + (s.complete ? std::string("complete") : *s.problem) + "\n";
    text += "pressure head  " + range_text(s.pressure_head) + "\n";
    text += "total head     " + range_text(s.total_head) + "\n";
    return text;
}

std::string json_range(const Range& r) {
    if (r.empty()) return "null";
    return "{\"min\": " + json_number(r.min) + ", \"max\": " + json_number(r.max) + "}";
}

std::string as_json(const FileSurvey& s) {
    std::string text = "{\"title\": " + json_string(s.title);
    text += ", \"nodes\": " + std::to_string(s.NUMNP);
    text += ", \"elements\": " + std::to_string(s.NUMEL);
    text += ", \"active_elements\": " + std::to_string(s.active);
    text += ", \"triangles\": " + std::to_string(s.triangles);
    text += ", \"materials\": [" + join(s.materials) + "]";
    text += ", \"steps\": [";
    for (std::size_t k = 0; k < s.steps.size(); ++k) {
        text += (k == 0 ? "" : ", ");
        text += "{\"step\": " + std::to_string(s.steps[k].ISTEP) + ", \"time\": " + json_number(s.steps[k].TIME) + "}";
    }
    text += "], \"complete\": " + std::string(s.complete ? "true" : "false");
    text += ", \"problem\": " + (s.problem ? json_string(*s.problem) : std::string("null"));
    text += ", \"pressure_head\": " + json_range(s.pressure_head);
    text += ", \"total_head\": " + json_range(s.total_head);
    return text + "}\n";
}

void write_out(const std::string& text) {
    if (const int error = write_all(1, text); error != 0) {
        throw Failure("error during write", "standard output", std::strerror(error));
    }
}

}  // namespace

int run_info(const std::string& result, bool json) {
    const FileSurvey s = survey(result);
    write_out(json ? as_json(s) : as_text(s, ::isatty(1) == 1));
    return s.complete ? kSuccess : kCutResultFile;
}

}  // namespace korva::cli
