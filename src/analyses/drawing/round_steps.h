// Round numbers for people: contour intervals and tick marks of 1, 2 or 5
// times a power of ten, and the values of such a step inside a range.
//
// Every number here may come from a user or a file: a step far below the
// values (heads of 1e17 a step of 1 apart), a span below the smallest
// normal number or above the largest finite one. None of them makes the
// work unbounded: such a step counts no values.
#pragma once

#include <cstdint>
#include <string>

namespace korva {

// The most values RoundValues walks through; a step that gives more over
// its range gives none.
inline constexpr std::int64_t kMostRoundValues = 100000;

// The smallest step of 1, 2 or 5 x 10^k that divides `span` into at most
// `most` parts; 0 when there is none: `span` is not above 0 or not finite,
// or the step would be below the smallest normal number or above the
// largest finite one.
double round_step(double span, int most);

// How many multiples of `step` lie from `low` to `high`, ends included; -1
// when they cannot be told apart one by one: the step is not a positive
// normal number, an end is not finite, or the values are too large for
// their step (their multiples past 2^52 are not all numbers).
std::int64_t round_value_count(double low, double high, double step);

// The multiples of `step` from `low` to `high`, ends included when they are
// multiples: first(), then next() while in range. Counted from an integer,
// so that a long run of steps gathers no rounding. None when
// round_value_count is -1 or above kMostRoundValues.
class RoundValues {
public:
    RoundValues(double low, double high, double step);
    bool done() const { return !(index_ <= last_); }
    double value() const { return static_cast<double>(index_) * step_; }
    void next() { ++index_; }

private:
    double step_;
    double index_;
    double last_;
};

// A tick or contour value as a short label: "0.25", "1500", "1e-06".
std::string round_label(double value, double step);

// The labels of one scale's values (a colour bar's ticks, the contour
// lines of the same field): as few digits as tell multiples of `step`
// apart, with a common power of ten taken out where the values are very
// small or very large, named once in the scale's caption.
struct ScaleLabels {
    double step = 0.0;
    int exponent = 0;  // the power of ten taken out; 0: none
    int decimals = 0;  // of the labels, the power taken out
    // "1.5", "12"; a step that is not a positive finite number: as round_label.
    std::string label(double value) const;
    std::string factor() const;  // for the caption, "×10⁻⁶"; "" when exponent is 0
};

// The labels of the multiples of `step` from `low` to `high`.
ScaleLabels scale_labels(double low, double high, double step);

}  // namespace korva
