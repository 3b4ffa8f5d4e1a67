// What the core told its observer, checked afterwards against the result it
// returned and against the step rule recomputed from the log alone: a group
// the core called the last must really be the last one it read, and every
// group must be reported once, in order, as written exactly when selected.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "conversion/conversion.h"
#include "step_choice.h"

namespace korva::fuzz {

[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "convert fuzzer: %s\n", what);
    std::abort();
}

class GroupLog final : public StepObserver {
public:
    void group_read(const Step& step, std::int32_t NSTEP, bool written) override {
        if (NSTEP != static_cast<std::int32_t>(groups_.size()) + 1) broken("groups reported out of order");
        groups_.push_back({step.ISTEP, written});
    }

    void check(const ConversionResult& result, StepChoice choice) const {
        if (result.groups_read != static_cast<std::int32_t>(groups_.size())) broken("groups_read differs from the log");
        std::int32_t written = 0;
        for (std::size_t k = 0; k < groups_.size(); ++k) {
            const auto ordinal = static_cast<std::int32_t>(k + 1);
            const bool last = ordinal == result.groups_read;
            if (groups_[k].written != rule_selects(choice, groups_[k].ISTEP, ordinal, last)) {
                broken("a group written against the step rule");
            }
            written += groups_[k].written ? 1 : 0;
        }
        if (written != result.steps_written) broken("steps_written differs from the log");
        // Too few bytes for a step header end the groups without a cut.
        const bool stray_ok = result.cut ? result.stray_bytes == 0 : result.stray_bytes >= 0 && result.stray_bytes < 4;
        if (!stray_ok) broken("stray bytes out of range");
    }

private:
    struct Group {
        std::int32_t ISTEP;
        bool written;
    };
    std::vector<Group> groups_;
};

}  // namespace korva::fuzz
