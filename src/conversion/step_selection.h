// Which step groups a conversion writes, chosen by a front end as plain data:
//
// - the dialogue's ISEL: a step number converts the groups of that ISTEP,
//   0 the group that ends the file exactly, a negative number every group;
// - the command line's list, parsed from --steps:
//     all                   every group (the default)
//     last                  the last complete group of the file
//     1,5,10-20,last        step numbers, inclusive ranges and `last`, mixed
//   a step number selects every group with that ISTEP; --every K then keeps
//   the first of the listed groups, every K-th after it, and the last of
//   them, which is known only when no listed group follows it: the filter
//   says to hold such a group aside until then.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/step.h"

namespace korva {

// Where a group just read lies in the file.
struct GroupPlace {
    bool ends_file = false;         // the file ends exactly after it
    bool no_group_follows = false;  // no complete group follows: the last one
};

struct StepRange {
    std::int32_t first = 0;
    std::int32_t last = 0;
};

struct StepList {
    bool all = false;
    bool last = false;
    std::vector<StepRange> ranges;
};

// The list, or nullopt with `error` saying what is wrong.
std::optional<StepList> parse_step_list(std::string_view text, std::string& error);

// Whether the list names one step at most (`last`, or one step number, which
// selects more than one group only in a file that repeats the number).
bool names_one_step(const StepList& list);

struct StepSelection {
    enum class Rule : std::uint8_t { Isel, List };
    Rule rule = Rule::Isel;
    std::int32_t ISEL = -1;   // Rule::Isel
    StepList list;            // Rule::List
    std::int32_t every = 1;   // Rule::List: keep every K-th of the listed groups

    static StepSelection by_isel(std::int32_t ISEL) { return {Rule::Isel, ISEL, {}, 1}; }
    static StepSelection by_list(StepList list, std::int32_t every) {
        return {Rule::List, 0, std::move(list), every};
    }
    static StepSelection every_group() { return by_isel(-1); }
};

// The dialogue's rule for one group.
bool selected(std::int32_t ISEL, std::int32_t ISTEP, bool at_end);

// What becomes of one group.
enum class Decision : std::uint8_t {
    Skip,
    Write,
    // Listed but not a K-th of --every: written only if no listed group
    // follows it (it replaces the group held before it; a written group
    // drops the one held).
    Hold,
};

// A selection applied group by group, in file order (--every counts the
// listed groups).
class StepSelector {
public:
    explicit StepSelector(const StepSelection& selection) : selection_(selection) {}
    Decision decide(const Step& step, const GroupPlace& place);
    // Whether a held group waits to be written once the groups end.
    bool holds() const { return holds_; }

private:
    bool listed(std::int32_t ISTEP, const GroupPlace& place) const;

    const StepSelection& selection_;
    std::int64_t matched_ = 0;
    bool holds_ = false;
};

}  // namespace korva
