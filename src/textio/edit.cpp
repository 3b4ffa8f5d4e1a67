#include "textio/edit.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace korva::edit {

namespace {

// Right-justifies `len` characters of `chars` in the field.
void right_justify(char* field, int width, const char* chars, int len) {
    if (len > width) return stars(field, width);
    blanks(field, width - len);
    std::memcpy(field + (width - len), chars, static_cast<std::size_t>(len));
}

// The blanks, sign and optional zero in front of `needed` characters (sign
// included): the zero in front of the point of a value below 1 is written
// only when the field has room for it.
char* lead_in(char* field, int width, int needed, bool negative, bool point_first) {
    const bool leading_zero = point_first && needed < width;
    char* at = field + (width - needed - (leading_zero ? 1 : 0));
    blanks(field, static_cast<int>(at - field));
    if (negative) *at++ = '-';
    if (leading_zero) *at++ = '0';
    return at;
}

}  // namespace

void non_finite(char* field, int width, double value) {
    if (std::isnan(value)) {
        if (width < 3) return stars(field, width);
        return right_justify(field, width, "NaN", 3);
    }
    const bool neg = std::signbit(value);
    const char* word = width - neg >= 8 ? "-Infinity" : "-Inf";
    const int len = static_cast<int>(std::strlen(word)) - (neg ? 0 : 1);
    if (len > width) return stars(field, width);
    right_justify(field, width, neg ? word : word + 1, len);
}

// k < 0: the point, |k| zeros, then d - |k| significant digits; k > 1: k
// digits in front of the point, d - k + 1 after it.
void detail::exponent_scaled(char* field, int width, int digits, int scale, double value, int exponent_digits) {
    const int zeros = scale < 0 ? -scale : 0;
    const int before_point = scale > 0 ? scale : 0;
    const int significant = scale > 0 ? digits + 1 : digits - zeros;
    if (significant < 1 || significant > kMaxSignificant || scale > digits + 1) return stars(field, width);
    const Digits d = significant_digits(std::fabs(value), significant);
    const bool negative = value < 0;
    const int x = d.exponent + 1 - scale;
    const int exponent_len = exponent_length(x, exponent_digits);
    const int needed = (negative ? 1 : 0) + zeros + d.count + 1 + exponent_len;
    if (exponent_len == 0 || needed > width) return stars(field, width);
    char* at = field + (width - exponent_len);
    if (zeros > 0) {
        char* digits_at = lead_in(field, width - exponent_len, needed - exponent_len, negative, true);
        *digits_at++ = '.';
        for (int k = 0; k < zeros; ++k) *digits_at++ = '0';
        write_digits(d.value, d.count, digits_at);
    } else {
        put_mantissa(field, at, d.value, d.count, before_point, negative);
    }
    write_exponent(at, x, exponent_digits, exponent_len);
}

void fixed(char* field, int width, int digits, double value, int scale) {
    if (!std::isfinite(value)) return non_finite(field, width, value);
    const int places = digits + scale;  // where the unscaled value is rounded
    if (digits > kMaxFixedPlaces || places < 0 || places > kMaxFixedPlaces) return stars(field, width);
    // Room in front for the zeros that a negative k shifts in; the largest
    // double has 309 integer digits.
    char buf[kMaxFixedPlaces + 320 + kMaxFixedPlaces];
    char* start = buf + kMaxFixedPlaces;
    const auto result = std::to_chars(start, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, places);
    const int len = static_cast<int>(result.ptr - start);
    int point = places == 0 ? len : len - places - 1;  // digits in front of the point
    if (places > 0) {
        // Close the gap of the point: the digits become one run.
        std::memmove(start + 1, start, static_cast<std::size_t>(point));
        ++start;
    }
    point += scale;
    if (point < 0) {
        start -= -point;
        std::memset(start, '0', static_cast<std::size_t>(-point));
        point = 0;
    }
    // A value whose integer part is 0 has no integer digits of its own.
    while (point > 0 && *start == '0') {
        ++start;
        --point;
    }
    bool rounds_to_zero = true;
    for (const char* p = start; p != start + point + digits; ++p) rounds_to_zero = rounds_to_zero && *p == '0';
    // A value that rounds to zero is written without sign.
    const bool negative = std::signbit(value) && !rounds_to_zero;
    const int needed = (negative ? 1 : 0) + point + 1 + digits;
    if (needed > width) return stars(field, width);
    char* at = lead_in(field, width, needed, negative, point == 0);
    std::memcpy(at, start, static_cast<std::size_t>(point));
    at += point;
    *at++ = '.';
    std::memcpy(at, start + point, static_cast<std::size_t>(digits));
}

}  // namespace korva::edit
