/*
 * Folds step numbers, in the order they are added, into runs of consecutive numbers and joins
 * those runs into one text.
 */
#include "frontends/cli/step_numbers.h"

#include "base/plain_number.h"

namespace korva::cli {

namespace {

std::string run_text(const StepRange& run) {
    std::string text = std::to_string(run.first);
    // Two numbers read as "7, 8", three as "7-9".
    if (run.last != run.first) text += (run.last == run.first + 1 ? ", " : "-") + std::to_string(run.last);
    return text;
}

}  // namespace

void StepNumbers::add(std::int32_t ISTEP) {
    last_ = ISTEP;
    // Before the first number there is no run, and current() would index head_ at -1.
    if (count_++ > 0) {
        StepRange& run = current();
        // The INT32_MAX test keeps `run.last + 1` from overflowing.
        if (run.last < INT32_MAX && ISTEP == run.last + 1) {
            run.last = ISTEP;
            return;
        }
    }
    if (heads_ < kHeadRuns) {
        head_[static_cast<std::size_t>(heads_++)] = {ISTEP, ISTEP};
        return;
    }
    // Replacing an existing tail leaves a run out: the seventh run sets the tail, the eighth opens
    // the gap.
    gap_ = gap_ || has_tail_;
    tail_ = {ISTEP, ISTEP};
    has_tail_ = true;
}

std::string StepNumbers::text() const {
    std::string text;
    for (int k = 0; k < heads_; ++k) {
        if (k > 0) text += ", ";
        text += run_text(head_[static_cast<std::size_t>(k)]);
    }
    if (gap_) text += ", ...";
    if (has_tail_) text += ", " + run_text(tail_);
    return text;
}

std::string time_span(double first, double last) {
    const std::string from = "TIME " + plain_number(first);
    return first == last ? from : from + " to " + plain_number(last);
}

}  // namespace korva::cli
