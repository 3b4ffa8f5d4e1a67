#include "analyses/picture/round_steps.h"

#include <cmath>
#include <cstdio>

namespace korva {

double round_step(double span, int most) {
    if (!(span > 0.0) || !std::isfinite(span) || most < 1) return 0.0;
    const double least = span / most;
    double power = std::pow(10.0, std::floor(std::log10(least)));
    for (;;) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            const double step = factor * power;
            // A hair of slack: 10 / 10 is one part, not a step too many.
            if (step >= least * (1.0 - 1e-12) && std::isfinite(step) && step > 0.0) return step;
        }
        power *= 10.0;
    }
}

RoundValues::RoundValues(double low, double high, double step)
    : step_(step), index_(1.0), last_(0.0) {
    if (!(step > 0.0) || !std::isfinite(low) || !std::isfinite(high)) return;  // done at once
    // The same slack, so that an end that is a multiple is kept.
    const double slack = 1e-9;
    index_ = std::ceil(low / step - slack);
    last_ = std::floor(high / step + slack);
}

std::string round_label(double value, double step) {
    if (std::fabs(value) < step * 1e-9) value = 0.0;  // no "-0" or "1e-17"
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

}  // namespace korva
