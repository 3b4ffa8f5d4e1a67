// Step numbers seen in a run, kept as a short text of runs ("1-5, 7, 9-200")
// in fixed space: the first runs and the latest one, with "..." between when
// there were more, so that a long file costs nothing per step.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "conversion/step_selection.h"

namespace korva::cli {

class StepNumbers {
public:
    void add(std::int32_t ISTEP);
    std::int64_t count() const { return count_; }
    std::int32_t last() const { return last_; }  // the number added last
    std::string text() const;

private:
    StepRange& current() { return has_tail_ ? tail_ : head_[static_cast<std::size_t>(heads_ - 1)]; }

    static constexpr int kHeadRuns = 6;
    std::array<StepRange, kHeadRuns> head_{};
    int heads_ = 0;
    StepRange tail_{};
    bool has_tail_ = false;
    bool gap_ = false;  // runs left out between the head and the tail
    std::int64_t count_ = 0;
    std::int32_t last_ = 0;
};

// "TIME 60 to 180" for the times of the first and the last step, "TIME 60"
// when they are the same.
std::string time_span(double first, double last);

}  // namespace korva::cli
