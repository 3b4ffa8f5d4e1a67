#include "analyses/drawing/round_steps.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

namespace korva {

namespace {

// A hair of slack: 10 / 10 is one part, not a step too many, and an end
// that is a multiple is kept.
constexpr double kSlack = 1e-9;

// Past 2^52 a double's step is 1 or more: the multiples of a step can no
// longer be counted one by one.
constexpr double kLargestIndex = 4503599627370496.0;

// The first and last multiples' indices; false when they cannot be
// counted. The slack may take an end a hair past the range: past the
// largest number, that multiple is left out.
bool round_ends(double low, double high, double step, double& first, double& last) {
    if (!(step >= DBL_MIN) || !std::isfinite(step) || !std::isfinite(low) || !std::isfinite(high)) return false;
    first = std::ceil(low / step - kSlack);
    last = std::floor(high / step + kSlack);
    if (!(std::fabs(first) < kLargestIndex) || !(std::fabs(last) < kLargestIndex)) return false;
    if (!std::isfinite(first * step)) first += 1.0;
    if (!std::isfinite(last * step)) last -= 1.0;
    return true;
}

}  // namespace

double round_step(double span, int most) {
    if (!(span > 0.0) || !std::isfinite(span) || most < 1) return 0.0;
    const double least = span / most;
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    if (!(power >= DBL_MIN) || !std::isfinite(power)) return 0.0;
    // power <= least < 10 power, give or take a rounding: a step among the
    // first two decades, or none.
    for (const double decade : {1.0, 10.0}) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            const double step = factor * decade * power;
            if (!std::isfinite(step)) return 0.0;
            if (step >= least * (1.0 - 1e-12)) return step;
        }
    }
    return 0.0;
}

std::int64_t round_value_count(double low, double high, double step) {
    double first = 0.0;
    double last = 0.0;
    if (!round_ends(low, high, step, first, last)) return -1;
    return last < first ? 0 : static_cast<std::int64_t>(last - first) + 1;
}

RoundValues::RoundValues(double low, double high, double step) : step_(step), index_(1.0), last_(0.0) {
    const std::int64_t count = round_value_count(low, high, step);
    if (count <= 0 || count > kMostRoundValues) return;  // done at once
    round_ends(low, high, step, index_, last_);
}

std::string round_label(double value, double step) {
    if (std::fabs(value) < step * 1e-9) value = 0.0;  // no "-0" or "1e-17"
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// Takes out no power of ten yet.
ScaleLabels scale_labels(double, double, double step) { return {step, 0}; }

std::string ScaleLabels::label(double value) const { return round_label(value, step); }

std::string ScaleLabels::factor() const { return exponent == 0 ? std::string() : "x 1e" + std::to_string(exponent); }

}  // namespace korva
