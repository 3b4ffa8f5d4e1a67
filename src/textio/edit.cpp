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

// Exponent part: "E+dd", "+ddd" without a given width, or "E", the sign and
// exactly `digits` digits. Its length, or 0 when it cannot be written.
int exponent_length(int x, int digits) {
    const int mag = x < 0 ? -x : x;
    if (digits == 0) return mag <= 999 ? 4 : 0;
    if (digits > 9) return digits + 2;  // every int exponent fits
    int limit = 1;
    for (int k = 0; k < digits; ++k) limit *= 10;
    return mag < limit ? digits + 2 : 0;
}

void write_exponent(char* at, int x, int digits, int length) {
    const int mag = x < 0 ? -x : x;
    if (digits != 0 || mag <= 99) *at++ = 'E';
    *at++ = x < 0 ? '-' : '+';
    const int count = length - static_cast<int>(digits != 0 || mag <= 99) - 1;
    write_digits(static_cast<std::uint64_t>(mag), count, at);
}

// The digits and the point: `before_point` digits in front of the point
// (0: the point comes first), the rest after it. Written
// straight into the field: the digits go in one run, then the ones in front
// of the point move one place left to open the gap for the point. Inlined
// into the E and G paths that every product record takes.
[[gnu::always_inline]] inline char* write_mantissa(char* at, const Digits& d, int before_point) {
    write_digits(d.value, d.count, at + 1);
    for (int k = 0; k < before_point; ++k) at[k] = at[k + 1];
    at[before_point] = '.';
    return at + d.count + 1;
}

// The blanks, sign and optional zero in front of a mantissa of `needed`
// characters (sign included): the zero in front of the point of a value
// below 1 is written only when the field has room for it.
char* lead_in(char* field, int width, int needed, bool negative, bool point_first) {
    const bool leading_zero = point_first && needed < width;
    char* at = field + (width - needed - (leading_zero ? 1 : 0));
    blanks(field, static_cast<int>(at - field));
    if (negative) *at++ = '-';
    if (leading_zero) *at++ = '0';
    return at;
}

}  // namespace

namespace {

std::uint32_t magnitude_of(std::int32_t value) {
    return value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
}

int digit_count(std::uint32_t magnitude) {
    static constexpr std::uint32_t kTens[] = {10u,      100u,      1000u,      10000u,     100000u,
                                              1000000u, 10000000u, 100000000u, 1000000000u};
    int count = 1;
    while (count < 10 && magnitude >= kTens[count - 1]) ++count;
    return count;
}

}  // namespace

int integer_length(std::int32_t value) { return digit_count(magnitude_of(value)) + (value < 0 ? 1 : 0); }

void integer(char* field, int width, std::int32_t value) {
    std::uint32_t magnitude = magnitude_of(value);
    const int len = digit_count(magnitude) + (value < 0 ? 1 : 0);
    if (len > width) return stars(field, width);
    blanks(field, width - len);
    // The digits straight into the field from its right end, two at a time.
    char* at = field + width;
    for (; magnitude >= 100; magnitude /= 100) {
        at -= 2;
        std::memcpy(at, kDigitPairs + (magnitude % 100) * 2, 2);
    }
    if (magnitude >= 10) {
        at -= 2;
        std::memcpy(at, kDigitPairs + magnitude * 2, 2);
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

bool exponent_takes_scale(int digits, int scale) { return scale == 0 || (-digits < scale && scale < digits + 2); }

namespace {

// Ew.d with k < 0 or k > 1, which no product record uses: kept apart from
// the k = 0 and k = 1 path, which is the cost of every E field written.
// k < 0: the point, |k| zeros, then d - |k| significant digits; k > 1: k
// digits in front of the point, d - k + 1 after it. value is not zero.
void exponent_scaled(char* field, int width, int digits, int scale, double value, int exponent_digits) {
    const int zeros = scale < 0 ? -scale : 0;
    const int before_point = scale > 0 ? scale : 0;
    const int significant = scale > 0 ? digits + 1 : digits - zeros;
    if (significant < 1 || significant > kMaxSignificant || scale > digits + 1) return stars(field, width);
    Digits d;
    significant_digits(std::fabs(value), significant, d);
    const bool negative = value < 0;
    const int x = d.exponent + 1 - scale;
    const int exponent_len = exponent_length(x, exponent_digits);
    const int needed = (negative ? 1 : 0) + zeros + d.count + 1 + exponent_len;
    if (exponent_len == 0 || needed > width) return stars(field, width);
    char* at = lead_in(field, width, needed, negative, before_point == 0);
    if (zeros > 0) {
        *at++ = '.';
        for (int k = 0; k < zeros; ++k) *at++ = '0';
        write_digits(d.value, d.count, at);
        at += d.count;
    } else {
        at = write_mantissa(at, d, before_point);
    }
    write_exponent(at, x, exponent_digits, exponent_len);
}

}  // namespace

void exponent(char* field, int width, int digits, int scale, double value, int exponent_digits) {
    if (!std::isfinite(value)) return non_finite(field, width, value);
    Digits d{0, digits, 0};
    bool negative = false;
    int before_point = 0;  // 1 with scale factor 1
    int x = 0;
    if (value != 0.0) {
        if (static_cast<unsigned>(scale) > 1u) return exponent_scaled(field, width, digits, scale, value, exponent_digits);
        // Zero, also a negative zero, keeps d: digits zeros, scale taken as 0, no sign.
        const int significant = scale == 1 ? digits + 1 : digits;
        if (significant < 1 || significant > kMaxSignificant) return stars(field, width);
        significant_digits(std::fabs(value), significant, d);
        negative = value < 0;
        before_point = scale == 1 ? 1 : 0;
        x = scale == 1 ? d.exponent : d.exponent + 1;
    }
    const int exponent_len = exponent_length(x, exponent_digits);
    const int needed = (negative ? 1 : 0) + d.count + 1 + exponent_len;
    if (exponent_len == 0 || needed > width || digits > kMaxSignificant) return stars(field, width);
    char* at = lead_in(field, width, needed, negative, before_point == 0);
    at = write_mantissa(at, d, before_point);
    write_exponent(at, x, exponent_digits, exponent_len);
}

namespace {

// Fixed-point layout: sign, integer digits (none when the integer part is 0),
// the point, the fraction digits. The zero in front of the point of a value
// below 1 is written only when the field has room for it.
void layout_fixed(char* field, int width, bool negative, const char* whole, int whole_len, const char* fraction,
                  int fraction_len) {
    const int needed = (negative ? 1 : 0) + whole_len + 1 + fraction_len;
    if (needed > width) return stars(field, width);
    char* at = lead_in(field, width, needed, negative, whole_len == 0);
    copy_short(at, whole, whole_len);
    at += whole_len;
    *at++ = '.';
    copy_short(at, fraction, fraction_len);
}

}  // namespace

namespace {

constexpr int kMaxFixedPlaces = 60;

}  // namespace

bool fixed_takes_scale(int digits, int scale) {
    return scale == 0 || (digits + scale >= 0 && digits + scale <= kMaxFixedPlaces);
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
    layout_fixed(field, width, std::signbit(value) && !rounds_to_zero, start, point, start + point, digits);
}

void general(char* field, int width, int digits, int exponent_digits, double value) {
    if (!std::isfinite(value)) return non_finite(field, width, value);
    if (value == 0.0 || digits > kMaxSignificant) return exponent(field, width, digits, 1, value, exponent_digits);
    // Clearly below 0.1 (no rounding to d >= 4 digits reaches it): the exponent
    // form, without working out the digits twice.
    if (digits >= 4 && std::fabs(value) < 0.0999) return exponent(field, width, digits, 1, value, exponent_digits);
    Digits d;
    significant_digits(std::fabs(value), digits, d);
    const int before_point = d.exponent + 1;  // digits in front of the point after rounding
    if (before_point < 0 || before_point > digits) return exponent(field, width, digits, 1, value, exponent_digits);
    // Fixed form: the same significant digits, then blanks where the exponent would stand.
    const int trailing = exponent_digits + 2;
    const int fixed_width = width - trailing;
    const bool negative = value < 0;
    const int needed = (negative ? 1 : 0) + digits + 1;
    if (needed > fixed_width) {
        stars(field, fixed_width);
    } else {
        write_mantissa(lead_in(field, fixed_width, needed, negative, before_point == 0), d, before_point);
    }
    blanks(field + fixed_width, trailing);
}

}  // namespace korva::edit
