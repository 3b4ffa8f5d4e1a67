// Round numbers for people: contour intervals and tick marks of 1, 2 or 5
// times a power of ten, and the values of such a step inside a range.
#pragma once

#include <string>

namespace korva {

// The smallest step of 1, 2 or 5 x 10^k that divides `span` into at most
// `most` parts; 0 when `span` is not above 0 or not finite (nothing to divide).
double round_step(double span, int most);

// The multiples of `step` from `low` to `high`, ends included when they are
// multiples: first(), then next() while in range. Counted from an integer,
// so that a long run of steps gathers no rounding.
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

}  // namespace korva
