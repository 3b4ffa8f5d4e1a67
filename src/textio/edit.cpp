#include "textio/edit.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace korva::edit {

namespace {

void stars(char* field, int width) { std::memset(field, '*', static_cast<std::size_t>(width)); }

// Right-justifies `len` characters of `chars` in the field.
void right_justify(char* field, int width, const char* chars, int len) {
    std::memset(field, ' ', static_cast<std::size_t>(width - len));
    std::memcpy(field + (width - len), chars, static_cast<std::size_t>(len));
}

// NaN and infinities: not produced by a valid analysis; written as the
// Fortran runtimes do, "NaN", "Inf" or "Infinity" right-justified.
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

// The value rounded once to `significant` digits (ties to even, from the
// exact binary value): the digits, and the decimal exponent of the first.
struct Digits {
    char digit[40];
    int count;
    int exponent;  // value = 0.d1d2... x 10^(exponent+1) = d1.d2... x 10^exponent
};

void significant_digits(double magnitude, int significant, Digits& out) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1);
    const char* p = buf;
    int n = 0;
    for (; p != result.ptr && *p != 'e'; ++p) {
        if (*p != '.') out.digit[n++] = *p;
    }
    out.count = n;
    int exp = 0;
    std::from_chars(p + 1 + (p[1] == '+'), result.ptr, exp);
    out.exponent = exp;
}

// Exponent part: "E+dd", "+ddd" without a given width, or "E" sign and
// exactly `digits` digits. Returns its length, or 0 when it cannot be written.
int exponent_part(char* out, int x, int digits) {
    const int mag = x < 0 ? -x : x;
    int n = 0;
    if (digits == 0) {
        if (mag > 999) return 0;
        if (mag <= 99) {
            out[n++] = 'E';
            digits = 2;
        } else {
            digits = 3;
        }
    } else {
        int limit = 1;
        for (int k = 0; k < digits; ++k) limit *= 10;
        if (mag >= limit) return 0;
        out[n++] = 'E';
    }
    out[n++] = x < 0 ? '-' : '+';
    for (int k = digits - 1, m = mag; k >= 0; --k, m /= 10) out[n + k] = static_cast<char>('0' + m % 10);
    return n + digits;
}

}  // namespace

void integer(char* field, int width, std::int32_t value) {
    char buf[16];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    const int len = static_cast<int>(result.ptr - buf);
    if (len > width) return stars(field, width);
    right_justify(field, width, buf, len);
}

void text(char* field, int width, std::string_view value) {
    const int len = static_cast<int>(value.size());
    if (width > len) return right_justify(field, width, value.data(), len);
    std::memcpy(field, value.data(), static_cast<std::size_t>(width));
}

void exponent(char* field, int width, int digits, int scale, double value, int exponent_digits) {
    if (!std::isfinite(value)) return non_finite(field, width, value);
    char buf[96];
    int n = 0;
    if (value == 0.0) {
        // Zero, also a negative zero: scale taken as 0, no sign.
        buf[n++] = '.';
        for (int k = 0; k < digits; ++k) buf[n++] = '0';
        n += exponent_part(buf + n, 0, exponent_digits);
    } else {
        const int significant = scale == 1 ? digits + 1 : digits;
        if (significant < 1 || significant > 36) return stars(field, width);
        Digits d;
        significant_digits(std::fabs(value), significant, d);
        if (value < 0) buf[n++] = '-';
        int next = 0;
        if (scale == 1) buf[n++] = d.digit[next++];
        buf[n++] = '.';
        while (next < d.count) buf[n++] = d.digit[next++];
        const int len = exponent_part(buf + n, scale == 1 ? d.exponent : d.exponent + 1, exponent_digits);
        if (len == 0) return stars(field, width);
        n += len;
    }
    if (n > width) return stars(field, width);
    // The optional zero in front of the point (scale factor 0 only).
    const bool point_first = buf[0] == '.' || (buf[0] == '-' && buf[1] == '.');
    if (point_first && n < width) {
        std::memset(field, ' ', static_cast<std::size_t>(width - n - 1));
        char* at = field + (width - n - 1);
        if (buf[0] == '-') {
            *at++ = '-';
            *at++ = '0';
            std::memcpy(at, buf + 1, static_cast<std::size_t>(n - 1));
        } else {
            *at++ = '0';
            std::memcpy(at, buf, static_cast<std::size_t>(n));
        }
        return;
    }
    right_justify(field, width, buf, n);
}

void fixed(char* field, int width, int digits, double value) {
    if (!std::isfinite(value)) return non_finite(field, width, value);
    const double magnitude = std::fabs(value);
    if (digits > 60) return stars(field, width);
    char buf[420];  // the largest double has 309 integer digits
    const auto result = std::to_chars(buf + 2, buf + sizeof buf, magnitude, std::chars_format::fixed, digits);
    char* begin = buf + 2;
    int len = static_cast<int>(result.ptr - begin);
    if (digits == 0) begin[len++] = '.';
    bool all_zero = true;
    for (int k = 0; k < len; ++k) {
        if (begin[k] != '.' && begin[k] != '0') {
            all_zero = false;
            break;
        }
    }
    const bool zero_integer = begin[0] == '0' && begin[1] == '.';
    if (zero_integer) {
        ++begin;  // the zero in front of the point is optional
        --len;
    }
    const bool negative = std::signbit(value) && !all_zero;
    if (negative) {
        *--begin = '-';
        ++len;
    }
    if (len > width) return stars(field, width);
    if (zero_integer && len < width) {
        // Room left: put the zero back, after the sign.
        if (negative) {
            begin[0] = '0';
            *--begin = '-';
        } else {
            *--begin = '0';
        }
        ++len;
    }
    right_justify(field, width, begin, len);
}

void general(char* field, int width, int digits, int exponent_digits, double value) {
    if (!std::isfinite(value)) return non_finite(field, width, value);
    if (value == 0.0) return exponent(field, width, digits, 1, value, exponent_digits);
    Digits d;
    significant_digits(std::fabs(value), digits, d);
    const int before_point = d.exponent + 1;  // digits in front of the point after rounding
    if (before_point < 0 || before_point > digits) return exponent(field, width, digits, 1, value, exponent_digits);
    const int trailing = exponent_digits + 2;
    fixed(field, width - trailing, digits - before_point, value);
    std::memset(field + (width - trailing), ' ', static_cast<std::size_t>(trailing));
}

}  // namespace korva::edit
