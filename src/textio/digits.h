// Decimal digits of a double, rounded once to a fixed number of significant
// digits from its exact binary value, ties to even.
#pragma once

namespace korva {

struct Digits {
    char digit[40];  // '0'..'9', `count` of them
    int count;
    int exponent;  // value = d1.d2d3... x 10^exponent
};

// 1 <= significant <= 36; magnitude > 0 and finite.
void significant_digits(double magnitude, int significant, Digits& out);

// The same through the general std::to_chars path only (the reference the
// fast path is checked against).
void significant_digits_reference(double magnitude, int significant, Digits& out);

}  // namespace korva
