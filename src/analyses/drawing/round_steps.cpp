#include "analyses/drawing/round_steps.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>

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

namespace {

// Labels longer than this (in characters, at the scale's ends) are shortened
// by taking out the step's power of ten, when that is at least 10^3 or at
// most 10^-3: "0.000012" is "12" x 10^-6, "15000000" is "15" x 10^6.
constexpr std::size_t kLongestPlainLabel = 6;
constexpr int kSmallestPowerTakenOut = 3;
constexpr std::size_t kFactorLength = 3;  // what the caption's factor costs a reader

// The fewest decimals (0 to 15) that write every multiple of `step`
// exactly enough to tell it from its neighbours: 0.25 needs 2, 250 none.
int decimals_of(double step) {
    for (int d = 0; d < 15; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) <= 1e-6 * scaled) return d;
    }
    return 15;
}

std::string fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

ScaleLabels scale_labels(double low, double high, double step) {
    ScaleLabels labels;
    labels.step = step;
    if (!(step >= DBL_MIN) || !std::isfinite(step) || !std::isfinite(low) || !std::isfinite(high)) return labels;
    labels.decimals = decimals_of(step);
    const double largest = std::max(std::fabs(low), std::fabs(high));
    // Past 1e15 "%f" writes every digit: those scales always take out a power.
    const bool long_labels = largest >= 1e15 || std::max(labels.label(low).size(), labels.label(high).size()) > kLongestPlainLabel;
    const int power = static_cast<int>(std::floor(std::log10(step) + 1e-9));
    if (!long_labels || std::abs(power) < kSmallestPowerTakenOut) return labels;
    ScaleLabels shorter = labels;
    shorter.exponent = power;
    shorter.decimals = decimals_of(step / std::pow(10.0, power));
    // Worth its factor only where it shortens the labels: a tiny model far
    // from the origin has long labels either way.
    const auto longest = [&](const ScaleLabels& l) { return std::max(l.label(low).size(), l.label(high).size()); };
    return largest >= 1e15 || longest(shorter) + kFactorLength <= longest(labels) ? shorter : labels;
}

std::string ScaleLabels::label(double value) const {
    if (!(step >= DBL_MIN) || !std::isfinite(step)) return round_label(value, step);
    if (std::fabs(value) < step * 1e-9) value = 0.0;  // no "-0"
    if (exponent == 0) return fixed(value, decimals);
    return fixed(value / std::pow(10.0, exponent), decimals);
}

std::string ScaleLabels::factor() const {
    if (exponent == 0) return {};
    static constexpr const char* kSuperscripts[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                                    "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    std::string text = "\u00d710";  // "x10"
    if (exponent < 0) text += "\u207b";  // superscript minus
    for (const char digit : std::to_string(std::abs(exponent))) text += kSuperscripts[digit - '0'];
    return text;
}

}  // namespace korva
