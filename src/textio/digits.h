// Decimal digits of a double, rounded once to a fixed number of significant
// digits from its exact binary value, ties to even.
#pragma once

#include <cstdint>
#include <cstring>

namespace korva {

// "00" "01" ... "99": two decimal digits at a time.
inline constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// The significant digits as one integer of exactly `count` digits (a leading
// zero only for the value 0): magnitude = d1.d2d3... x 10^exponent. Kept as
// an integer so that the edits write the digits straight into their field.
struct Digits {
    std::uint64_t value;
    int count;
    int exponent;
};

inline constexpr int kMaxSignificant = 19;  // 10^19 < 2^64

// 1 <= significant <= kMaxSignificant; magnitude > 0 and finite.
void significant_digits(double magnitude, int significant, Digits& out);

// Exactly `count` digits of n (< 10^count), zero-padded, at out.
inline void write_pairs(std::uint32_t n, int count, char* out) {
    int k = count;
    while (k >= 2) {
        k -= 2;
        std::memcpy(out + k, kDigitPairs + (n % 100) * 2, 2);
        n /= 100;
    }
    if (k == 1) out[0] = static_cast<char>('0' + n);
}

// The same for 64-bit values. Long runs are cut into pieces of at most nine
// digits whose digit runs do not wait on each other.
inline void write_digits(std::uint64_t value, int count, char* out) {
    constexpr std::uint64_t kEightDigits = 100000000;
    if (count <= 9) return write_pairs(static_cast<std::uint32_t>(value), count, out);
    if (count > 17) {
        const int high = count - 16;
        write_digits(value / (kEightDigits * kEightDigits), high, out);
        value %= kEightDigits * kEightDigits;
        out += high;
        count = 16;
    }
    write_pairs(static_cast<std::uint32_t>(value / kEightDigits), count - 8, out);
    write_pairs(static_cast<std::uint32_t>(value % kEightDigits), 8, out + (count - 8));
}

// The same through the general std::to_chars path only (the reference the
// fast path is checked against).
void significant_digits_reference(double magnitude, int significant, Digits& out);

}  // namespace korva
