#include "textio/edit.h"

#include "textio/digits.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace korva::edit {

namespace {

// Fields are short (a few to a few dozen characters): fixed-size pieces are
// copied inline, where a library call per piece would cost more than the copy.
void copy_short(char* to, const char* from, int n) {
    if (n > 31) {
        std::memcpy(to, from, static_cast<std::size_t>(n));
        return;
    }
    if (n & 16) {
        std::memcpy(to, from, 16);
        to += 16;
        from += 16;
    }
    if (n & 8) {
        std::memcpy(to, from, 8);
        to += 8;
        from += 8;
    }
    if (n & 4) {
        std::memcpy(to, from, 4);
        to += 4;
        from += 4;
    }
    if (n & 2) {
        std::memcpy(to, from, 2);
        to += 2;
        from += 2;
    }
    if (n & 1) *to = *from;
}

// Digits just stored one byte at a time are copied one byte at a time: a
// wider load of them would wait for the stores to drain. The loop is kept a
// loop (not turned into a library call) where the compiler allows saying so.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-tree-loop-distribute-patterns")))
#endif
void copy_fresh(char* to, const char* from, int n) {
    for (int k = 0; k < n; ++k) to[k] = from[k];
}

constexpr char kBlanks[] = "                                                                ";
constexpr char kStars[] = "****************************************************************";
constexpr int kRun = sizeof kBlanks - 1;

void fill(char* to, const char* run, int n) {
    for (; n > kRun; n -= kRun, to += kRun) std::memcpy(to, run, kRun);
    copy_short(to, run, n);
}

void blanks(char* to, int n) { fill(to, kBlanks, n); }

void stars(char* field, int width) { fill(field, kStars, width); }

// Right-justifies `len` characters of `chars` in the field.
void right_justify(char* field, int width, const char* chars, int len) {
    if (len > width) return stars(field, width);
    blanks(field, width - len);
    copy_short(field + (width - len), chars, len);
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
    static constexpr std::uint32_t kTens[] = {10u,      100u,      1000u,      10000u,     100000u,
                                              1000000u, 10000000u, 100000000u, 1000000000u};
    std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    int count = 1;
    while (count < 10 && magnitude >= kTens[count - 1]) ++count;
    const int len = count + (value < 0 ? 1 : 0);
    if (len > width) return stars(field, width);
    blanks(field, width - len);
    // The digits straight into the field from its right end, two at a time.
    char* at = field + width;
    for (; magnitude >= 100; magnitude /= 100) {
        const std::uint32_t pair = (magnitude % 100) * 2;
        *--at = kDigitPairs[pair + 1];
        *--at = kDigitPairs[pair];
    }
    if (magnitude >= 10) {
        *--at = kDigitPairs[magnitude * 2 + 1];
        *--at = kDigitPairs[magnitude * 2];
    } else {
        *--at = static_cast<char>('0' + magnitude);
    }
    if (value < 0) *--at = '-';
}

void text(char* field, int width, std::string_view value) {
    const int len = static_cast<int>(value.size());
    if (width > len) return right_justify(field, width, value.data(), len);
    copy_short(field, value.data(), width);
}

void exponent(char* field, int width, int digits, int scale, double value, int exponent_digits) {
    if (!std::isfinite(value)) return non_finite(field, width, value);
    char expo[8];
    Digits d;
    bool negative = false;
    int before_point = 0;  // digits in front of the point: 1 with scale factor 1, else none
    int exponent_len = 0;
    if (value == 0.0) {
        // Zero, also a negative zero: scale taken as 0, no sign.
        std::memset(d.digit, '0', static_cast<std::size_t>(digits < 40 ? digits : 40));
        exponent_len = exponent_part(expo, 0, exponent_digits);
    } else {
        const int significant = scale == 1 ? digits + 1 : digits;
        if (significant < 1 || significant > 36) return stars(field, width);
        significant_digits(std::fabs(value), significant, d);
        negative = value < 0;
        before_point = scale == 1 ? 1 : 0;
        exponent_len = exponent_part(expo, scale == 1 ? d.exponent : d.exponent + 1, exponent_digits);
        if (exponent_len == 0) return stars(field, width);
    }
    const int needed = (negative ? 1 : 0) + before_point + 1 + digits + exponent_len;
    if (needed > width || digits > 36) return stars(field, width);
    // The optional zero in front of the point (scale factor 0 only).
    const bool leading_zero = before_point == 0 && needed < width;
    char* at = field + (width - needed - (leading_zero ? 1 : 0));
    blanks(field, static_cast<int>(at - field));
    if (negative) *at++ = '-';
    if (leading_zero) *at++ = '0';
    if (before_point == 1) *at++ = d.digit[0];
    *at++ = '.';
    copy_fresh(at, d.digit + before_point, digits);
    copy_fresh(at + digits, expo, exponent_len);
}

namespace {

// Fixed-point layout: sign, integer digits (none when the integer part is 0),
// the point, the fraction digits. The zero in front of the point of a value
// below 1 is written only when the field has room for it.
void layout_fixed(char* field, int width, bool negative, const char* whole, int whole_len, const char* fraction,
                  int fraction_len) {
    const int needed = (negative ? 1 : 0) + whole_len + 1 + fraction_len;
    if (needed > width) return stars(field, width);
    const bool leading_zero = whole_len == 0 && needed < width;
    char* at = field + (width - needed - (leading_zero ? 1 : 0));
    blanks(field, static_cast<int>(at - field));
    if (negative) *at++ = '-';
    if (leading_zero) *at++ = '0';
    copy_fresh(at, whole, whole_len);
    at += whole_len;
    *at++ = '.';
    copy_fresh(at, fraction, fraction_len);
}

}  // namespace

void fixed(char* field, int width, int digits, double value) {
    if (!std::isfinite(value)) return non_finite(field, width, value);
    if (digits > 60) return stars(field, width);
    char buf[420];  // the largest double has 309 integer digits
    const auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, digits);
    const int len = static_cast<int>(result.ptr - buf);
    const int whole_len = digits == 0 ? len : len - digits - 1;
    bool rounds_to_zero = true;
    for (const char* p = buf; p != result.ptr; ++p) rounds_to_zero = rounds_to_zero && (*p == '0' || *p == '.');
    const bool zero_whole = whole_len == 1 && buf[0] == '0';
    // A value that rounds to zero is written without sign.
    layout_fixed(field, width, std::signbit(value) && !rounds_to_zero, buf + (zero_whole ? 1 : 0),
                 zero_whole ? 0 : whole_len, buf + whole_len + 1, digits);
}

void general(char* field, int width, int digits, int exponent_digits, double value) {
    if (!std::isfinite(value)) return non_finite(field, width, value);
    if (value == 0.0) return exponent(field, width, digits, 1, value, exponent_digits);
    // Clearly below 0.1 (no rounding to d >= 4 digits reaches it): the exponent
    // form, without working out the digits twice.
    if (digits >= 4 && std::fabs(value) < 0.0999) return exponent(field, width, digits, 1, value, exponent_digits);
    Digits d;
    significant_digits(std::fabs(value), digits, d);
    const int before_point = d.exponent + 1;  // digits in front of the point after rounding
    if (before_point < 0 || before_point > digits) return exponent(field, width, digits, 1, value, exponent_digits);
    // Fixed form: the same significant digits, then blanks where the exponent would stand.
    const int trailing = exponent_digits + 2;
    layout_fixed(field, width - trailing, value < 0, d.digit, before_point, d.digit + before_point,
                 digits - before_point);
    blanks(field + (width - trailing), trailing);
}

}  // namespace korva::edit
