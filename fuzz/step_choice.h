// The groups the core route converts, from one choice byte:
//   byte % 4 = 0  every group
//              1  the groups of step number 1 + byte / 4
//              2  the last complete group (no complete group follows it)
//              3  every K-th group from the first, K = 1 + (byte / 4) % 8,
//                 and the last
// The rule is a plain function of the group's ordinal and whether it is the
// last, so that the group log can recompute it from what the core reported.
#pragma once

#include <cstdint>

#include "conversion/step_selection.h"

namespace korva::fuzz {

enum class StepRule : std::uint8_t { All, Number, Last, EveryKth };

struct StepChoice {
    StepRule rule = StepRule::All;
    std::int32_t value = 0;  // the step number, or K
};

inline StepChoice decode_steps(std::uint8_t byte) {
    const std::int32_t rest = byte / 4;
    switch (byte % 4) {
        case 1: return {StepRule::Number, 1 + rest};
        case 2: return {StepRule::Last, 0};
        case 3: return {StepRule::EveryKth, 1 + rest % 8};
        default: return {StepRule::All, 0};
    }
}

// The byte of a rule, for the seeds (value within the rule's range).
inline std::uint8_t encode_steps(StepChoice c) {
    switch (c.rule) {
        case StepRule::Number: return static_cast<std::uint8_t>(4 * (c.value - 1) + 1);
        case StepRule::Last: return 2;
        case StepRule::EveryKth: return static_cast<std::uint8_t>(4 * (c.value - 1) + 3);
        case StepRule::All: break;
    }
    return 0;
}

// ordinal: 1 for the first group of the file.
inline bool rule_selects(StepChoice c, std::int32_t ISTEP, std::int32_t ordinal, bool last) {
    switch (c.rule) {
        case StepRule::Number: return ISTEP == c.value;
        case StepRule::Last: return last;
        case StepRule::EveryKth: return (ordinal - 1) % c.value == 0 || last;
        case StepRule::All: break;
    }
    return true;
}

// The same rule as the core's selection, so that the group log can compare
// what the core wrote with what the rule asks for.
inline korva::StepSelection selection_of(StepChoice c) {
    korva::StepList list;
    std::int32_t every = 1;
    switch (c.rule) {
        case StepRule::Number: list.ranges.push_back({c.value, c.value}); break;
        case StepRule::Last: list.last = true; break;
        case StepRule::EveryKth: list.all = true; every = c.value; break;
        case StepRule::All: list.all = true; break;
    }
    return korva::StepSelection::by_list(std::move(list), every);
}

}  // namespace korva::fuzz
