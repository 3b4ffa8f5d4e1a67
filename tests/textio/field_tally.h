// What the tests of the quick fields share: a tally of the values on which a
// quick field and the exact one differ, and the doubles around a decimal.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace korva::testing {

struct FieldTally {
    long compared = 0;
    long mismatches = 0;
    std::string first;  // the first mismatch, for the failure message

    void add(const char* form, double v, std::string_view quick, std::string_view exact) {
        ++compared;
        if (quick == exact) return;
        if (mismatches++ == 0) {
            char text[200];
            std::snprintf(text, sizeof text, "%s of %a (%.17g): quick '%.*s', exact '%.*s'", form, v, v,
                          static_cast<int>(quick.size()), quick.data(), static_cast<int>(exact.size()), exact.data());
            first = text;
        }
    }
};

// check(v) for the double nearest to "digits" x 10^exponent and `neighbours`
// doubles on each side of it, each with both signs.
template <class Check>
void around_decimal(const std::string& digits, int exponent, int neighbours, const Check& check) {
    const double x = std::strtod((digits + "e" + std::to_string(exponent)).c_str(), nullptr);
    double below = x;
    double above = x;
    for (int k = 0; k <= neighbours; ++k) {
        for (double v : {below, above}) {
            check(v);
            check(-v);
        }
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, INFINITY);
    }
}

}  // namespace korva::testing
