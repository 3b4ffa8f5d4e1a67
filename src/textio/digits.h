// Decimal digits of a double, rounded once to a fixed number of significant
// digits from its exact binary value, ties to even.
#pragma once

namespace korva {

// "00" "01" ... "99": two decimal digits at a time.
inline constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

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
