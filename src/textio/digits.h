// Decimal digits of a double, rounded once to a fixed number of significant
// digits from its exact binary value, ties to even, and the one routine that
// writes digits into a field.
//
// The digits come from fast attempts, inline so that a field with a fixed
// digit count gets it specialised for that count (the powers of ten and five
// become constants): the exact value m x 2^e scaled by a power of ten in
// 128-bit integer arithmetic and rounded once. Magnitudes outside the range
// that arithmetic covers go to std::to_chars.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "textio/decimal_powers.h"
#include "textio/decimal_powers_wide.h"

namespace korva {

// "00" "01" ... "99": two decimal digits at a time.
inline constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// Two digits 00..99 ending just before `end`.
[[gnu::always_inline]] inline char* put_pair(char* end, std::uint32_t n) {
    std::memcpy(end - 2, kDigitPairs + n * 2, 2);
    return end - 2;
}

// Exactly `count` digits of n (< 10^count), zeros in front, ending just
// before `end`; returns where they start. Written from the right two at a
// time, a 64-bit n in pieces of eight digits that do not wait on each other:
// with a constant count, straight-line code.
[[gnu::always_inline]] inline char* write_digits_before(char* end, std::uint32_t n, int count) {
#pragma GCC unroll 10
    for (; count >= 2; count -= 2, n /= 100) end = put_pair(end, n % 100);
    if (count == 1) *--end = static_cast<char>('0' + n);
    return end;
}

[[gnu::always_inline]] inline char* write_digits_before(char* end, std::uint64_t n, int count) {
    constexpr std::uint64_t kEightDigits = 100000000;
    for (; count > 8; count -= 8, n /= kEightDigits)
        end = write_digits_before(end, static_cast<std::uint32_t>(n % kEightDigits), 8);
    return write_digits_before(end, static_cast<std::uint32_t>(n), count);
}

// Exactly `count` digits of n (< 10^count), zeros in front, at `out`.
[[gnu::always_inline]] inline void write_digits(std::uint64_t n, int count, char* out) { write_digits_before(out + count, n, count); }

// Every digit of n and no more (one for 0), ending just before `end`.
[[gnu::always_inline]] inline char* write_number_before(char* end, std::uint32_t n) {
    for (; n >= 100; n /= 100) end = put_pair(end, n % 100);
    if (n >= 10) return put_pair(end, n);
    *--end = static_cast<char>('0' + n);
    return end;
}

// The significant digits as one integer of exactly `count` digits (a leading
// zero only for the value 0): magnitude = d1.d2d3... x 10^exponent. Kept as
// an integer so that the fields write the digits straight into place.
struct Digits {
    std::uint64_t value;
    int count;
    int exponent;
};

inline constexpr int kMaxSignificant = 19;  // 10^19 < 2^64

namespace digits_detail {

__extension__ typedef unsigned __int128 Wide;

// floor(log10(x)) or one less for every x with this biased binary exponent:
// floor((biased - 1023) log10 2), log10 2 taken as 78913 / 2^18.
constexpr int estimated_decimal_exponent(int biased) { return ((biased - 1023) * 78913) >> 18; }

constexpr int kMaxPowerOfFive = 27;  // 5^27 < 2^63

struct Powers {
    std::uint64_t five[kMaxPowerOfFive + 1];
    std::uint64_t ten[20];
    constexpr Powers() : five(), ten() {
        std::uint64_t p = 1;
        for (int k = 0; k <= kMaxPowerOfFive; ++k, p *= 5) five[k] = p;
        std::uint64_t q = 1;
        for (int k = 0; k < 20; ++k, q *= 10) ten[k] = q;
    }
};
inline constexpr Powers kPow;

// A scaled value: its integer part and where its fraction lies.
enum class Fraction : std::uint8_t { Zero, BelowHalf, Half, AboveHalf };
struct Scaled {
    std::uint64_t whole;
    Fraction fraction;
};

inline Fraction classify(Wide rest, Wide half) {
    if (rest == 0) return Fraction::Zero;
    if (rest < half) return Fraction::BelowHalf;
    return rest == half ? Fraction::Half : Fraction::AboveHalf;
}

// The value m x 2^e x 10^shift, exactly, in 128-bit integer arithmetic;
// false when the numbers would not fit.
inline bool scale_exactly(std::uint64_t m, int e, int shift, Scaled& out) {
    const int twos = e + shift;  // 10^shift = 5^shift x 2^shift
    if (shift >= 0) {
        if (shift > kMaxPowerOfFive || twos > 0 || twos < -120) return false;
        const Wide product = static_cast<Wide>(m) * kPow.five[shift];
        const int k = -twos;
        if (k == 0) {
            out = {static_cast<std::uint64_t>(product), Fraction::Zero};
            return (product >> 64) == 0;
        }
        const Wide whole = product >> k;
        out = {static_cast<std::uint64_t>(whole),
               classify(product & ((static_cast<Wide>(1) << k) - 1), static_cast<Wide>(1) << (k - 1))};
        return (whole >> 64) == 0;
    }
    if (-shift > kMaxPowerOfFive || twos > 60 || twos < -60) return false;
    const Wide numerator = twos >= 0 ? static_cast<Wide>(m) << twos : static_cast<Wide>(m);
    const Wide denominator = twos >= 0 ? static_cast<Wide>(kPow.five[-shift]) : static_cast<Wide>(kPow.five[-shift]) << -twos;
    out = {static_cast<std::uint64_t>(numerator / denominator), classify(2 * (numerator % denominator), denominator)};
    return true;
}

// The same value divided by ten: one digit moves into the fraction.
inline Scaled drop_digit(Scaled s) {
    const auto last = static_cast<int>(s.whole % 10);
    s.whole /= 10;
    if (last > 5 || (last == 5 && s.fraction != Fraction::Zero)) {
        s.fraction = Fraction::AboveHalf;
    } else if (last == 5) {
        s.fraction = Fraction::Half;
    } else if (last > 0 || s.fraction != Fraction::Zero) {
        s.fraction = Fraction::BelowHalf;
    }
    return s;
}

inline std::uint64_t round_half_even(const Scaled& s) {
    const bool up = s.fraction == Fraction::AboveHalf || (s.fraction == Fraction::Half && (s.whole & 1) != 0);
    return s.whole + (up ? 1 : 0);
}

}  // namespace digits_detail

// The fast attempt: false when the magnitude lies outside the range the
// fixed-width arithmetic covers (or more than 17 digits are asked for).
// 1 <= significant; magnitude > 0 and finite.
[[gnu::always_inline]] inline bool fast_digits(double magnitude, int significant, Digits& out) {
    using namespace digits_detail;
    if (significant > 17) return false;  // 10^(significant+1) must fit 64 bits
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 52);
    if (biased == 0) return false;  // subnormal
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = biased - 1075;
    int decimal_exponent = estimated_decimal_exponent(biased);
    Scaled scaled{};
    if (!scale_exactly(m, e, significant - 1 - decimal_exponent, scaled)) return false;
    if (scaled.whole >= kPow.ten[significant]) {  // the estimate was one too low
        scaled = drop_digit(scaled);
        ++decimal_exponent;
    }
    std::uint64_t rounded = round_half_even(scaled);
    if (rounded == kPow.ten[significant]) {  // carried into a new digit
        rounded = kPow.ten[significant - 1];
        ++decimal_exponent;
    }
    if (rounded < kPow.ten[significant - 1] || rounded >= kPow.ten[significant]) return false;  // be safe
    out.value = rounded;
    out.count = significant;
    out.exponent = decimal_exponent;
    return true;
}

namespace digits_detail {

// floor(log10(magnitude)) for magnitudes in 1e-80 .. 1e80 (false outside):
// the range keeps every table index of the one-multiply paths inside.
[[gnu::always_inline]] inline bool tabulated_exponent(double magnitude, int biased, int& decimal_exponent) {
    decimal_exponent = estimated_decimal_exponent(biased);
    if (static_cast<unsigned>(decimal_exponent + 80) > 160u) return false;
    // At or above the next power's nearest double: the exponent one higher.
    // That double may lie just below the power: see the callers.
    if (magnitude >= kDecimalPowerDoubles[decimal_exponent + 1 - kLowestPower]) ++decimal_exponent;
    return true;
}

// The digits rounded to nearest from the whole part and the top bit of the fraction.
[[gnu::always_inline]] inline void round_into(Digits& out, std::uint64_t whole, std::uint64_t fraction, int significant,
                                              int decimal_exponent) {
    std::uint64_t rounded = whole + (fraction >> 63);
    if (rounded == kPow.ten[significant]) {  // carried into a new digit
        rounded = kPow.ten[significant - 1];
        ++decimal_exponent;
    }
    out.value = rounded;
    out.count = significant;
    out.exponent = decimal_exponent;
}

}  // namespace digits_detail

// The cheapest general attempt, for the digit counts of the G fields of the
// product rows and of the E fields the quick field tables do not cover: the
// value scaled by one 64x64->128-bit multiply with a
// tabulated power of ten (rounded, relative error at most 2^-64) and rounded
// to nearest from that. The scaled value lies below 10^significant, so its
// error is below 10^significant units of 2^-64; a fraction that close to a
// half (an exact tie among them) is left to fast_digits: false. False too for
// magnitudes outside 1e-80 .. 1e80 and subnormals.
inline constexpr int kMaxQuickSignificant = 8;  // the fraction keeps at least 24 bits

[[gnu::always_inline]] inline bool quick_digits(double magnitude, int significant, Digits& out) {
    using namespace digits_detail;
    if (significant > kMaxQuickSignificant) return false;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 52);
    int decimal_exponent = 0;
    // Where the nearest double of a power lies just below it, the value rounds
    // up to exactly 10^(significant-1) at the higher exponent: the same answer.
    if (!tabulated_exponent(magnitude, biased, decimal_exponent)) return false;
    const DecimalPower& power = kDecimalPowers[significant - 1 - decimal_exponent - kLowestPower];
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const Wide product = static_cast<Wide>(m) * power.significand;
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const auto low = static_cast<std::uint64_t>(product);
    // The product has 1075 - biased - power.exponent fraction bits, 88 to
    // 118: the point lies inside the high word, so both shifts are in range.
    const int shift = 1011 - biased - power.exponent;
    const std::uint64_t whole = high >> shift;
    const std::uint64_t fraction = (high << (64 - shift)) | (low >> shift);
    const std::uint64_t margin = 2 * kPow.ten[significant];
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    if (fraction - (kHalf - margin) <= 2 * margin) return false;
    round_into(out, whole, fraction, significant, decimal_exponent);
    return true;
}

// The same for 9 to 17 digits (the doubles of list-directed records take 15
// or 16), with the power of ten held to 128 bits: two 64x64->128-bit
// multiplies. Why it is safe:
// - the scaled value X lies below 10^17 < 2^57; the power's rounding (relative
//   2^-128) moves it by less than 2^-71, and the product of the significand
//   and the power's low word is kept only above its lowest 64 bits, which
//   carry at most 2^-58 of X's units (X's fraction starts at least 122 bits
//   down the full product). The 64-bit fraction word is thus off by less than
//   2^7 of its units, and a fraction within 2^8 of one half (every exact tie
//   among them) is left to fast_digits;
// - a whole part off by one from that error means a fraction near 0 or 1,
//   which rounds to the same integer either way;
// - the one double the exponent estimate misplaces, the double nearest a power
//   of ten when it lies below it, scales to just under 10^(significant-1),
//   where 16 and 17 digits would round differently at the lower exponent: a
//   whole part below 10^(significant-1) is left to fast_digits too.
// False also for magnitudes outside 1e-80 .. 1e80 and subnormals.
inline constexpr int kMaxWideSignificant = 17;

[[gnu::always_inline]] inline bool wide_digits(double magnitude, int significant, Digits& out) {
    using namespace digits_detail;
    if (significant <= kMaxQuickSignificant || significant > kMaxWideSignificant) return false;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 52);
    int decimal_exponent = 0;
    if (!tabulated_exponent(magnitude, biased, decimal_exponent)) return false;
    const WideDecimalPower& power = kWideDecimalPowers[significant - 1 - decimal_exponent - kLowestWidePower];
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    // m x power / 2^64: below 2^117, so the sum cannot overflow.
    const Wide top = static_cast<Wide>(m) * power.high + ((static_cast<Wide>(m) * power.low) >> 64);
    const int fraction_bits = 1075 - biased - power.exponent - 64;  // of `top`: between 58 and 91
    const auto whole = static_cast<std::uint64_t>(top >> fraction_bits);
    const auto fraction = static_cast<std::uint64_t>((top << (128 - fraction_bits)) >> 64);
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    constexpr std::uint64_t kMargin = std::uint64_t{1} << 8;
    if (fraction - (kHalf - kMargin) <= 2 * kMargin) return false;
    if (whole < kPow.ten[significant - 1]) return false;
    round_into(out, whole, fraction, significant, decimal_exponent);
    return true;
}

// The same through std::to_chars alone: the general path, and the reference
// the fast attempt is checked against.
Digits significant_digits_reference(double magnitude, int significant);

// 1 <= significant <= kMaxSignificant; magnitude > 0 and finite.
[[gnu::always_inline]] inline Digits significant_digits(double magnitude, int significant) {
    Digits d;
    if (quick_digits(magnitude, significant, d) || wide_digits(magnitude, significant, d) ||
        fast_digits(magnitude, significant, d))
        return d;
    return significant_digits_reference(magnitude, significant);
}

}  // namespace korva
