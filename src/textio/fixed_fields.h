// The edits of the rows written thousands of times per step, specialised for
// one width and digit count each: Iw, Ew.d, 1PEw.d[Ee] and 1PGw.dEe. The
// common cases (a zero; a finite value whose digits the 128-bit path gives
// and whose exponent fits the field; an integer that fits) are written here
// with constant offsets; every other value goes to the general edit, so both
// always agree.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "textio/digits.h"
#include "textio/digits_fast.h"
#include "textio/edit.h"

namespace korva::fixed {

constexpr std::uint32_t power_of_ten(int n) {
    std::uint32_t p = 1;
    for (int k = 0; k < n; ++k) p *= 10;
    return p;
}

template <int Width>
inline void blanks(char* at) {
    std::memset(at, ' ', Width);
}

// Two digits 00..99 at `at`.
inline void two_digits(char* at, std::uint32_t n) { std::memcpy(at, kDigitPairs + n * 2, 2); }

// Exactly Count digits of n (< 10^Count), zero-padded.
template <int Count>
inline void digits(char* at, std::uint32_t n) {
    if constexpr (Count >= 2) {
        digits<Count - 2>(at, n / 100);
        two_digits(at + Count - 2, n % 100);
    } else if constexpr (Count == 1) {
        *at = static_cast<char>('0' + n);
    }
}

// Exactly Count digits of a 64-bit n, in runs of at most eight that do not
// wait on each other.
template <int Count>
inline void long_digits(char* at, std::uint64_t n) {
    if constexpr (Count <= 9) {
        digits<Count>(at, static_cast<std::uint32_t>(n));
    } else {
        constexpr std::uint64_t kEight = 100000000;
        long_digits<Count - 8>(at, n / kEight);
        digits<8>(at + Count - 8, static_cast<std::uint32_t>(n % kEight));
    }
}

// Iw. Every value that fits is written here; asterisks come from the general edit.
template <int Width>
inline void integer(char* at, std::int32_t value) {
    const bool negative = value < 0;
    std::uint32_t n = negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    if constexpr (Width <= 10) {
        // n < 10^(Width - sign): 10^9 is the largest power below 2^32.
        constexpr std::uint32_t limit = power_of_ten(Width > 9 ? 9 : Width);
        constexpr std::uint32_t limit_negative = power_of_ten(Width - 1);
        const bool fits = Width == 10 ? !negative || n < limit_negative
                                      : (negative ? n < limit_negative : n < limit);
        if (!fits) return edit::integer(at, Width, value);
    }
    blanks<Width>(at);
    char* end = at + Width;
    for (; n >= 100; n /= 100) {
        end -= 2;
        two_digits(end, n % 100);
    }
    if (n >= 10) {
        end -= 2;
        two_digits(end, n);
    } else {
        *--end = static_cast<char>('0' + n);
    }
    if (negative) end[-1] = '-';
}

// 'E', the sign and ExponentDigits digits (0: the default two, for which a
// magnitude above 99 takes the general edit). False when it does not fit.
template <int ExponentDigits>
constexpr bool exponent_fits(int x) {
    constexpr int limit = static_cast<int>(power_of_ten(ExponentDigits == 0 ? 2 : ExponentDigits));
    return x > -limit && x < limit;
}

template <int ExponentDigits>
inline void exponent_part(char* at, int x) {
    constexpr int count = ExponentDigits == 0 ? 2 : ExponentDigits;
    at[0] = 'E';
    at[1] = x < 0 ? '-' : '+';
    digits<count>(at + 2, static_cast<std::uint32_t>(x < 0 ? -x : x));
}

// Zero, also a negative zero, in Ew.d and 1PEw.d alike: no sign, d zeros
// after the point, the zero in front of it when the field has room.
template <int Width, int D, int ExponentDigits>
inline void zero(char* at) {
    constexpr int exponent_len = 2 + (ExponentDigits == 0 ? 2 : ExponentDigits);
    constexpr int body = D + 1 + exponent_len;
    static_assert(body <= Width);
    blanks<Width>(at);
    char* field = at + (Width - body);
    if constexpr (body < Width) field[-1] = '0';
    field[0] = '.';
    std::memset(field + 1, '0', D);
    exponent_part<ExponentDigits>(field + 1 + D, 0);
}

// Ew.d (Scale 0: the 0.ddd form) and 1PEw.d (Scale 1: the d.ddd form), with
// an exponent of ExponentDigits digits (0: the default form).
template <int Width, int D, int Scale, int ExponentDigits = 0>
inline void exponent(char* at, double value) {
    static_assert(Scale == 0 || Scale == 1);
    constexpr int significant = Scale == 1 ? D + 1 : D;
    constexpr int exponent_len = 2 + (ExponentDigits == 0 ? 2 : ExponentDigits);
    constexpr int body = significant + 1 + exponent_len;  // digits, point, exponent
    static_assert(significant >= 1 && significant <= 17 && body <= Width);
    if (value == 0.0) return zero<Width, D, ExponentDigits>(at);
    Digits d;
    if (!std::isfinite(value) || !digits_detail::fast_digits(std::fabs(value), significant, d)) {
        return edit::exponent(at, Width, D, Scale, value, ExponentDigits);
    }
    const int x = Scale == 1 ? d.exponent : d.exponent + 1;
    if (!exponent_fits<ExponentDigits>(x)) return edit::exponent(at, Width, D, Scale, value, ExponentDigits);
    const bool negative = value < 0;
    if constexpr (body == Width) {
        if (negative) return edit::exponent(at, Width, D, Scale, value, ExponentDigits);
    }
    blanks<Width - body>(at);
    char* field = at + (Width - body);
    if constexpr (Scale == 1) {
        constexpr std::uint64_t rest_limit = std::uint64_t{power_of_ten(D > 9 ? 9 : D)} *
                                             std::uint64_t{power_of_ten(D > 9 ? D - 9 : 0)};
        const std::uint64_t first = d.value / rest_limit;
        field[0] = static_cast<char>('0' + first);
        field[1] = '.';
        long_digits<D>(field + 2, d.value - first * rest_limit);
        if (negative) field[-1] = '-';
    } else {
        field[0] = '.';
        long_digits<D>(field + 1, d.value);
        // The zero in front of the point only when the field has room for it.
        if constexpr (body + 1 < Width) {
            field[-1] = '0';
            if (negative) field[-2] = '-';
        } else if constexpr (body + 1 == Width) {
            field[-1] = negative ? '-' : '0';
        }
    }
    exponent_part<ExponentDigits>(at + Width - exponent_len, x);
}

// 1PGw.dEe: the fixed form with d significant digits and blanks where the
// exponent would stand when the value rounds into 0.1 .. 10^d, else 1PEw.dEe.
template <int Width, int D, int ExponentDigits>
inline void general(char* at, double value) {
    constexpr int trailing = ExponentDigits + 2;
    constexpr int fixed_width = Width - trailing;
    // Room for the sign and the zero in front of the point in every fixed form.
    static_assert(D >= 4 && D <= 17 && D + 3 <= fixed_width);
    const double magnitude = std::fabs(value);
    // Clearly below 0.1 (no rounding to d >= 4 digits reaches it): the exponent form.
    if (!(magnitude >= 0.0999) || !std::isfinite(value)) {
        return exponent<Width, D, 1, ExponentDigits>(at, value);
    }
    Digits d;
    if (!digits_detail::fast_digits(magnitude, D, d)) return edit::general(at, Width, D, ExponentDigits, value);
    const int before_point = d.exponent + 1;
    if (before_point < 0 || before_point > D) return exponent<Width, D, 1, ExponentDigits>(at, value);
    const bool negative = value < 0;
    blanks<Width>(at);
    // The digits, then the ones in front of the point move one place left.
    char* field = at + fixed_width - (D + 1);
    long_digits<D>(field + 1, d.value);
    for (int k = 0; k < before_point; ++k) field[k] = field[k + 1];
    field[before_point] = '.';
    if (before_point == 0) *--field = '0';
    if (negative) field[-1] = '-';
}

}  // namespace korva::fixed
