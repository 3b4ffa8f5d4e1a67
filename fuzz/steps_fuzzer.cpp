// The --steps list of `korvaconv convert`. Any bytes are parsed; a refused
// list must say why, an accepted one must hold only forward ranges, read the
// same when written back in its plain form, and select the ends of each of
// its ranges.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "conversion/step_selection.h"
#include "frontends/cli/step_numbers.h"

namespace {

using korva::StepList;
using korva::StepRange;

void check(bool ok) {
    if (!ok) std::abort();
}

// The plain form: "all", or "a-b" items and "last", joined by commas.
std::string plain(const StepList& list) {
    if (list.all) return "all";
    std::string text;
    for (const StepRange& r : list.ranges) {
        if (!text.empty()) text += ',';
        text += std::to_string(r.first);
        text += '-';
        text += std::to_string(r.last);
    }
    if (list.last) text += text.empty() ? "last" : ",last";
    return text;
}

bool same(const StepList& a, const StepList& b) {
    if (a.all != b.all || a.last != b.last || a.ranges.size() != b.ranges.size()) return false;
    for (std::size_t k = 0; k < a.ranges.size(); ++k) {
        if (a.ranges[k].first != b.ranges[k].first || a.ranges[k].last != b.ranges[k].last) return false;
    }
    return true;
}

// Only digits, blanks, commas, dashes and the letters of "all" and "last".
bool only_list_characters(std::string_view text) {
    for (const char c : text) {
        if (std::string_view("0123456789 \t,-alst").find(c) == std::string_view::npos) return false;
    }
    return true;
}

void check_filter(const StepList& list, korva::Step& step) {
    const korva::StepSelection selection = korva::StepSelection::by_list(list, 1);
    korva::StepSelector filter(selection);
    korva::cli::StepNumbers numbers;
    for (const StepRange& r : list.ranges) {
        for (const std::int32_t ISTEP : {r.first, r.last}) {
            step.ISTEP = ISTEP;
            check(filter.decide(step, korva::GroupPlace{}) == korva::Decision::Write);
            numbers.add(ISTEP);
        }
    }
    check(numbers.count() == 2 * static_cast<std::int64_t>(list.ranges.size()));
    check(list.ranges.empty() == numbers.text().empty());
}

std::unique_ptr<korva::Step> step;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    step = std::make_unique<korva::Step>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<StepList> list = korva::parse_step_list(text, error);
    if (!list) {
        check(!error.empty());
        return 0;
    }
    check(only_list_characters(text));
    check(list->all != (list->last || !list->ranges.empty()));
    for (const StepRange& r : list->ranges) check(0 <= r.first && r.first <= r.last);

    std::string again_error;
    const std::optional<StepList> again = korva::parse_step_list(plain(*list), again_error);
    check(again.has_value() && same(*again, *list));
    check_filter(*list, *step);
    return 0;
}
