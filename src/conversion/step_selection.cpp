/*
 * Turns the text of a step list into ranges and flags, then judges step groups one at a time
 * against them. parse_step_list splits at commas and leaves each item to add_item.
 * StepSelector::decide keeps a running count and a hold flag between calls, so groups must reach
 * it once each, in file order.
 */
#include "conversion/step_selection.h"

#include "base/number_text.h"

namespace korva {

namespace {

bool add_item(std::string_view item, StepList& list, std::string& error) {
    item = without_blanks(item);
    if (item.empty()) return error = "an empty item", false;
    if (item == "last") return list.last = true, true;
    const std::size_t dash = item.find('-');
    // Without a dash the whole item is read and serves as both ends: 7 becomes 7 to 7, while 10-20
    // becomes 10 to 20.
    const auto first = read_whole_number(item.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : read_whole_number(item.substr(dash + 1));
    if (!first || !last) return error.assign("not a step number or range: ").append(item), false;
    if (*last < *first) return error.assign("a range that runs backwards: ").append(item), false;
    list.ranges.push_back({*first, *last});
    return true;
}

}  // namespace

std::optional<StepList> parse_step_list(std::string_view text, std::string& error) {
    StepList list;
    if (without_blanks(text) == "all") {
        list.all = true;
        return list;
    }
    for (;;) {
        const std::size_t comma = text.find(',');
        if (!add_item(text.substr(0, comma), list, error)) return std::nullopt;
        if (comma == std::string_view::npos) return list;
        // A trailing comma leaves an empty text for one more round, so "1,5," fails as an empty
        // item.
        text.remove_prefix(comma + 1);
    }
}

bool names_one_step(const StepList& list) {
    if (list.all) return false;
    if (list.last) return list.ranges.empty();
    return list.ranges.size() == 1 && list.ranges.front().first == list.ranges.front().last;
}

bool selected(std::int32_t ISEL, std::int32_t ISTEP, bool at_end) {
    if (ISEL > 0) return ISTEP == ISEL;
    if (ISEL < 0) return true;
    return at_end;
}

bool StepSelector::listed(std::int32_t ISTEP, const GroupPlace& place) const {
    const StepList& list = selection_.list;
    if (list.all || (list.last && place.no_group_follows)) return true;
    for (const StepRange& range : list.ranges) {
        if (ISTEP >= range.first && ISTEP <= range.last) return true;
    }
    return false;
}

Decision StepSelector::decide(const Step& step, const GroupPlace& place) {
    if (selection_.rule == StepSelection::Rule::Isel) {
        return selected(selection_.ISEL, step.ISTEP, place.ends_file) ? Decision::Write : Decision::Skip;
    }
    // An unlisted group returns before the count and holds_ change, so a group held earlier stays
    // held.
    if (!listed(step.ISTEP, place)) return Decision::Skip;
    // The last group of the file is the last listed one for certain.
    holds_ = matched_++ % selection_.every != 0 && !place.no_group_follows;
    return holds_ ? Decision::Hold : Decision::Write;
}

}  // namespace korva
