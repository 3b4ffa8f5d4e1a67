// The field writers, one per kind of field: each turns one value into
// exactly `width` characters. Digits come from the exact binary value,
// rounded once, ties to even.
//
// Each writer is inline, so that a layout known at compile time gets it
// specialised for its width and digit count: that instantiation is the fast
// path of the rows written thousands of times per step. What no product row
// meets on its way (NaN and infinities, scale factors other than 0 and 1, F
// fields) is out of line.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "textio/digits.h"
#include "textio/exponent_scaling.h"

namespace korva::edit {

// What a scale factor k may be in front of an Ew.d or Fw.d (a layout with
// any other is refused when it is parsed).
constexpr bool exponent_takes_scale(int digits, int scale) {
    return scale == 0 || (-digits < scale && scale < digits + 2);
}
inline constexpr int kMaxFixedPlaces = 60;
constexpr bool fixed_takes_scale(int digits, int scale) {
    return scale == 0 || (digits + scale >= 0 && digits + scale <= kMaxFixedPlaces);
}

[[gnu::always_inline]] inline void blanks(char* at, int n) { std::memset(at, ' ', static_cast<std::size_t>(n)); }
[[gnu::always_inline]] inline void stars(char* field, int width) {
    std::memset(field, '*', static_cast<std::size_t>(width));
}

// NaN and infinities: not produced by a valid analysis; written as the
// Fortran runtimes do, "NaN", "Inf" or "Infinity" right-justified.
void non_finite(char* field, int width, double value);

inline constexpr std::uint32_t kTens[] = {1u,      10u,      100u,      1000u,      10000u,
                                          100000u, 1000000u, 10000000u, 100000000u, 1000000000u};

namespace detail {

// "   0" .. "9999": the four characters of Iw's last four columns for every
// n < 10000, zeros in front blanked (40 kB, read one entry per field).
struct BlankedQuads {
    char text[10000][4];
    constexpr BlankedQuads() : text() {
        for (int n = 0; n < 10000; ++n) {
            int rest = n;
            for (int k = 3; k >= 0; --k, rest /= 10) {
                text[n][k] = k < 3 && rest == 0 ? ' ' : static_cast<char>('0' + rest % 10);
            }
        }
    }
};
inline constexpr BlankedQuads kBlankedQuads;

// Iw for 4 <= w and 0 <= n < 10000, the node and element numbers of most
// meshes: blanks, then one table entry. With a constant width, three stores.
[[gnu::always_inline]] inline void four_digits(char* field, int width, std::uint32_t n) {
    blanks(field, width - 4);
    std::memcpy(field + (width - 4), kBlankedQuads.text[n], 4);
}

// Iw for w <= 8 and a value that fits: every digit with zeros in front,
// built in one 64-bit word, the zeros in front turned into blanks and the
// sign by masks, then stored at once. With a constant width, straight-line
// code and no loop.
[[gnu::always_inline]] inline void short_integer(char* field, int width, std::uint32_t n, bool negative) {
    static_assert(std::endian::native == std::endian::little, "the field's first character is the word's low byte");
    char padded[8] = {};  // the bytes past the width are read, never used
    write_digits_before(padded + width, n, width);
    std::uint64_t word = 0;
    std::memcpy(&word, padded, sizeof word);
    // The zeros in front are the low bytes equal to '0'; the last digit
    // always stays (a marker bit stops the count there).
    const std::uint64_t digit_values = (word ^ 0x3030303030303030u) | (std::uint64_t{1} << (8 * (width - 1)));
    const int blank_bits = std::countr_zero(digit_values) & ~7;
    const std::uint64_t blank_mask = (std::uint64_t{1} << blank_bits) - 1;
    word = (word & ~blank_mask) | (0x2020202020202020u & blank_mask);
    // A negative value has room for its sign in front of the digits.
    if (negative) word ^= std::uint64_t{' ' ^ '-'} << (blank_bits - 8);
    std::memcpy(padded, &word, sizeof word);
    std::memcpy(field, padded, static_cast<std::size_t>(width));
}

}  // namespace detail

// Iw: right-justified digits, a minus sign when negative; asterisks on overflow.
[[gnu::always_inline]] inline void integer(char* field, int width, std::int32_t value) {
    const bool negative = value < 0;
    const std::uint32_t n = negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    const int room = width - (negative ? 1 : 0);  // for the digits
    if (room < 10 && (room < 1 || n >= kTens[room])) return stars(field, width);
    if (width >= 4 && !negative && n < 10000) return detail::four_digits(field, width, n);
    if (width <= 8) return detail::short_integer(field, width, n, negative);
    blanks(field, width);
    char* at = write_number_before(field + width, n);
    if (negative) at[-1] = '-';
}

// The characters the value needs in an I field: the digits and a minus sign.
inline int integer_length(std::int32_t value) {
    const bool negative = value < 0;
    std::uint32_t n = negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    int count = 1;
    for (; n >= 10; n /= 10) ++count;
    return count + (negative ? 1 : 0);
}

// Aw: right-justified when shorter than w, else its first w characters.
inline void text(char* field, int width, std::string_view value) {
    const int len = static_cast<int>(value.size());
    if (width <= len) return static_cast<void>(std::memcpy(field, value.data(), static_cast<std::size_t>(width)));
    blanks(field, width - len);
    if (len > 0) std::memcpy(field + (width - len), value.data(), value.size());
}

namespace detail {

// The mantissa ending just before `end`: `count` digits with the point after
// the first `before_point` of them (0: the point first), and in front of it
// the zero of a value below 1, only when the field has room for it, and the
// sign. The field up to `end` is blanked first; the caller has made sure the
// mantissa fits. Laid out from its end, so that a layout known at compile
// time puts the digits at a constant place.
[[gnu::always_inline]] inline void put_mantissa(char* field, char* end, std::uint64_t digits, int count,
                                                int before_point, bool negative) {
    blanks(field, static_cast<int>(end - field));
    char* start = end - (count + 1);
    write_digits(digits, count, start + 1);
    // The digits in front of the point move one place left to open its gap.
    for (int k = 0; k < before_point; ++k) start[k] = start[k + 1];
    start[before_point] = '.';
    if (before_point == 0 && start - field > (negative ? 1 : 0)) *--start = '0';
    if (negative) start[-1] = '-';
}

// Exponent part: "E+dd", "+ddd" without a given width, or "E", the sign and
// exactly `digits` digits. Its length, or 0 when it cannot be written.
[[gnu::always_inline]] inline int exponent_length(int x, int digits) {
    const int mag = x < 0 ? -x : x;
    if (digits == 0) return mag <= 999 ? 4 : 0;
    if (digits > 9) return digits + 2;  // every int exponent fits
    int limit = 1;
    for (int k = 0; k < digits; ++k) limit *= 10;
    return mag < limit ? digits + 2 : 0;
}

[[gnu::always_inline]] inline void write_exponent(char* at, int x, int digits, int length) {
    const auto mag = static_cast<std::uint32_t>(x < 0 ? -x : x);
    const char sign = x < 0 ? '-' : '+';
    if (digits == 0 && mag > 99) {  // the default form's three digits, without the letter
        at[0] = sign;
        write_digits_before(at + 4, mag, 3);
        return;
    }
    at[0] = 'E';
    at[1] = sign;
    const int count = length - 2;  // 2 in the default form
    write_digits_before(at + 2 + count, mag, count);
}

// Zero, also a negative zero, in any Ew.d: d zeros, the scale factor taken
// as 0, no sign.
[[gnu::always_inline]] inline void exponent_zero(char* field, int width, int digits, int exponent_digits) {
    const int exponent_len = exponent_length(0, exponent_digits);
    const int needed = digits + 1 + exponent_len;
    if (needed > width || digits > kMaxSignificant) return stars(field, width);
    char* at = field + (width - exponent_len);
    put_mantissa(field, at, 0, digits, 0, false);
    write_exponent(at, 0, exponent_digits, exponent_len);
}

// Ew.d with k < 0 or k > 1, which no product row uses. value is not zero.
void exponent_scaled(char* field, int width, int digits, int scale, double value, int exponent_digits);

// "0000" .. "9999": four digits at a time (40 kB).
struct DigitQuads {
    char text[10000][4];
    constexpr DigitQuads() : text() {
        for (int n = 0; n < 10000; ++n) {
            int rest = n;
            for (int k = 3; k >= 0; --k, rest /= 10) text[n][k] = static_cast<char>('0' + rest % 10);
        }
    }
};
inline constexpr DigitQuads kDigitQuads;

// The eight digits of n < 10^8, zeros in front, as the characters of one
// 64-bit word (the first digit in the low byte): two table entries, one
// division by a constant.
[[gnu::always_inline]] inline std::uint64_t digit_word(std::uint32_t n) {
    static_assert(std::endian::native == std::endian::little, "the first character is the word's low byte");
    std::uint32_t high = 0;
    std::uint32_t low = 0;
    std::memcpy(&high, kDigitQuads.text[n / 10000], 4);
    std::memcpy(&low, kDigitQuads.text[n % 10000], 4);
    return high | (std::uint64_t{low} << 32);
}

// The text of a mantissa of `Significant` digits with its point after the
// first `before_point` of them (0 to Significant), as one word of
// Significant + 1 characters. `digits` holds the characters of the digits
// with one '0' in front (a word of Significant + 1 digits): the digits in
// front of the point move down one character over that zero, the point takes
// the place they leave, and the digits after it stay where they are.
template <class Word>
[[gnu::always_inline]] inline Word insert_point(Word digits, int before_point) {
    constexpr Word kAll = ~Word{0};
    constexpr int kBits = 8 * static_cast<int>(sizeof(Word));
    const Word in_front = (Word{1} << (8 * before_point)) - 1;  // before_point < sizeof(Word)
    const Word after = kAll << (8 * before_point) << 8;         // two shifts: 8 * (before_point + 1) may be kBits
    static_assert(kBits == 64 || kBits == 128);
    return ((digits >> 8) & in_front) | (Word{'.'} << (8 * before_point)) | (digits & after);
}

// The digits of a magnitude (its bits, sign cleared) from one multiply with
// the multiplier of its binary exponent (see exponent_scaling.h), rounded to
// nearest: exactly Significant digits, with the entry and which of its two
// decimal exponents they belong to. False for magnitudes outside the table,
// fractions whose bits in the high word do not tell them from one half (an
// exact tie among them), and values that round up to a power of ten.
template <int Significant, int Scale>
struct TableDigits {
    std::uint64_t digits;
    const typename digits_detail::ExponentScaling<Significant, Scale>::Entry* entry;
    int above;  // 1 when the decimal exponent is the entry's higher one
};

template <int Significant, int Scale>
[[gnu::always_inline]] inline bool table_digits(std::uint64_t magnitude, TableDigits<Significant, Scale>& out) {
    using digits_detail::kExponentScaling;
    using Scaling = digits_detail::ExponentScaling<Significant, Scale>;
    using Wide = digits_detail::Wide;
    constexpr int kPoint = Scaling::kPoint;
    constexpr std::uint64_t kHalf = std::uint64_t{1} << (kPoint - 1);
    constexpr std::uint64_t kLowest = digits_detail::kPow.ten[Significant - 1];
    static_assert(Scaling::kFractionError < (std::uint64_t{1} << (64 - kPoint)),
                  "the product's error is below one unit of its fraction bits in the high word");
    const auto index = static_cast<unsigned>(magnitude >> 52) - static_cast<unsigned>(Scaling::kFirst);
    if (index > static_cast<unsigned>(Scaling::kLast - Scaling::kFirst)) return false;
    const auto& entry = kExponentScaling<Significant, Scale>.entries[index];
    const int above = magnitude >= entry.threshold ? 1 : 0;
    const std::uint64_t m = (magnitude & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const auto high = static_cast<std::uint64_t>((static_cast<Wide>(m) * entry.multiplier[above]) >> 64);
    // The kPoint fraction bits in the high word are enough: the product
    // misses the exact value by less than one unit of the last of them, so
    // the digits round to nearest unless those bits are within one unit of
    // one half.
    const std::uint64_t fraction = high & (2 * kHalf - 1);
    if (fraction - (kHalf - 1) <= 1) return false;  // one half or the unit below it
    const std::uint64_t digits = (high + kHalf) >> kPoint;
    if (digits - kLowest >= 9 * kLowest) return false;
    out = {digits, &entry, above};
    return true;
}

// Ew.d with k = 0 or 1 and an exponent of two digits, for the digit counts
// of the product rows: the whole field with no loop, no division and three
// well-predicted branches. The digits come from one multiply (see
// exponent_scaling.h), rounded to nearest; a fraction whose first bits do
// not tell it from one half (an exact tie among them) is left to the exact
// path, which rounds ties to even. False, with nothing written, for what it
// leaves there: zero, NaN, infinities, magnitudes outside 1e-80 .. 1e80,
// values that round up to a power of ten, values too close to a tie, a
// negative value the field has no room for.
template <int Significant, int Scale>
[[gnu::always_inline]] inline bool quick_exponent(char* field, int width, double value) {
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits & kSign) != 0;
    // Characters in front of the digits and the point: blanks, sign, a zero.
    const int lead = width - 4 - (Significant + 1);
    if (lead < (negative ? 1 : 0)) return false;
    TableDigits<Significant, Scale> found;
    if (!table_digits(bits & ~kSign, found)) return false;
    const std::uint64_t digits = found.digits;
    const auto& entry = *found.entry;
    const int above = found.above;
    char* exponent_at = field + (width - 4);
    char* head = exponent_at - (Significant + 1);
    // The digits as one word, the point put in after the first (k = 1) or
    // in front (k = 0): its first eight characters in one store, a ninth
    // (the last digit of eight) in a second. The exponent is stored after
    // them, over what the word wrote past the mantissa.
    if constexpr (Significant == 5 && Scale == 1) {
        // "d.dddd" (1PE12.4, the most written field): the first digit, the
        // point and the other four from one table entry, fewer steps than
        // the word below.
        const auto n = static_cast<std::uint32_t>(digits);
        const std::uint32_t first = n / 10000;
        if (lead >= 2) {
            // With the blank and the sign in front, eight characters: one
            // store ("E+dd" after them). The sign by arithmetic, not a
            // branch: node values change sign from row to row (pressure
            // heads at the water table, velocities), and a mispredicted
            // branch costs more than the rest of the field.
            std::uint32_t four = 0;
            std::memcpy(&four, kDigitQuads.text[n - 10000 * first], 4);
            static_assert(std::endian::native == std::endian::little, "the first character is the word's low byte");
            const std::uint64_t word = (0x2020u + ('-' - ' ') * 0x100u * static_cast<std::uint32_t>(negative)) |
                                       (std::uint64_t{'0' + first + ('.' << 8)} << 16) | (std::uint64_t{four} << 32);
            blanks(field, lead - 2);
            std::memcpy(head - 2, &word, 8);
            std::memcpy(exponent_at, entry.exponent_text[above], 4);
            return true;
        }
        head[0] = static_cast<char>('0' + first);
        head[1] = '.';
        std::memcpy(head + 2, kDigitQuads.text[n - 10000 * first], 4);
    } else {
        const std::uint64_t word = digit_word(static_cast<std::uint32_t>(digits)) >> (8 * (8 - Significant));
        const std::uint64_t mantissa = Scale == 1 ? (word & 0xFF) | (std::uint64_t{'.'} << 8) |
                                                        ((word & ~std::uint64_t{0xFF}) << 8)
                                                  : (word << 8) | std::uint64_t{'.'};
        std::memcpy(head, &mantissa, 8);
        if constexpr (Significant == 8) head[8] = static_cast<char>(word >> 56);
    }
    std::memcpy(exponent_at, entry.exponent_text[above], 4);
    // In front: blanks, the sign, and with k = 0 the zero of a value below 1
    // where there is room besides the sign ("0.123456E+01", "-.123456E+01"
    // in an E12.6). Constant lengths, so no call to fill them.
    blanks(field, lead);
    if (Scale == 1) {
        if (negative) field[lead - 1] = '-';
    } else if (lead >= 2) {
        field[lead - 1] = '0';
        if (negative) field[lead - 2] = '-';
    } else if (lead == 1) {
        field[0] = negative ? '-' : '0';
    }
    return true;
}

// The same from the tables of WideExponentScaling, for 9 to 16 digits: two
// multiplies and constant shifts. False also for the doubles next to a power
// of ten that the entry's threshold places one decade too high (a whole part
// below 10^(Significant-1): with this many digits they need not round to
// the power).
template <int Significant>
struct WideTableDigits {
    std::uint64_t digits;
    const typename digits_detail::WideExponentScaling<Significant>::Entry* entry;
    int above;  // 1 when the decimal exponent is the entry's higher one
};

template <int Significant>
[[gnu::always_inline]] inline bool wide_table_digits(std::uint64_t magnitude, WideTableDigits<Significant>& out) {
    using Scaling = digits_detail::WideExponentScaling<Significant>;
    using Wide = digits_detail::Wide;
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    constexpr std::uint64_t kLowest = digits_detail::kPow.ten[Significant - 1];
    constexpr int kPoint = Scaling::kPoint;
    const auto index = static_cast<unsigned>(magnitude >> 52) - static_cast<unsigned>(Scaling::kFirst);
    if (index > static_cast<unsigned>(Scaling::kLast - Scaling::kFirst)) return false;
    const auto& entry = digits_detail::kWideExponentScaling<Significant>.entries[index];
    const int above = magnitude >= entry.threshold ? 1 : 0;
    const std::uint64_t m = (magnitude & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const Wide top = static_cast<Wide>(m) * entry.high[above] + ((static_cast<Wide>(m) * entry.low[above]) >> 64);
    const auto whole = static_cast<std::uint64_t>(top >> kPoint);
    const auto fraction = static_cast<std::uint64_t>((top << (128 - kPoint)) >> 64);
    if (fraction - (kHalf - Scaling::kFractionError) <= 2 * Scaling::kFractionError) return false;
    if (whole < kLowest) return false;
    const std::uint64_t digits = whole + (fraction >> 63);
    if (digits >= 10 * kLowest) return false;
    out = {digits, &entry, above};
    return true;
}

// 1PEw.15E3, the E form of the list-directed 1PG24.15E3 (the doubles of
// the neutral file's rows): 16 significant digits from wide_table_digits;
// as with quick_exponent, false with nothing written for what it leaves to
// the exact path, and for a negative value the field has no room for.
[[gnu::always_inline]] inline bool quick_wide_exponent(char* field, int width, double value) {
    constexpr int kMantissa = 17;  // with the point
    constexpr int kExponent = 5;
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits & kSign) != 0;
    const int lead = width - kExponent - kMantissa;  // blanks and the sign
    if (lead < (negative ? 1 : 0)) return false;
    WideTableDigits<16> found;
    if (!wide_table_digits(bits & ~kSign, found)) return false;
    const std::uint64_t high = digit_word(static_cast<std::uint32_t>(found.digits / 100000000));
    const std::uint64_t low = digit_word(static_cast<std::uint32_t>(found.digits % 100000000));
    char* at = field + lead;
    // The first digit, the point, and the next six; then the eighth and the last eight.
    const std::uint64_t head = (high & 0xFF) | (std::uint64_t{'.'} << 8) | ((high & ~std::uint64_t{0xFF}) << 8);
    std::memcpy(at, &head, 8);
    at[8] = static_cast<char>(high >> 56);
    std::memcpy(at + 9, &low, 8);
    std::memcpy(at + kMantissa, found.entry->exponent_text[found.above], kExponent);
    blanks(field, lead);
    if (negative) field[lead - 1] = '-';
    return true;
}

// The quick path for the forms it has tables for, the E fields of the
// product rows: 1PE12.4, E12.6, 1PE13.6 and 1PE15.7E2, the E form of the
// list-directed 1PG15.7E2, and 1PE24.15E3, that of 1PG24.15E3. Picked at
// compile time where the layout is known, by one switch where it is walked.
[[gnu::always_inline]] inline bool quick_exponent(char* field, int width, int digits, int scale, double value,
                                                  int exponent_digits) {
    if (exponent_digits == 3 && digits == 15 && scale == 1) return quick_wide_exponent(field, width, value);
    if ((exponent_digits != 0 && exponent_digits != 2) || (scale != 0 && scale != 1)) return false;
    switch (digits * 2 + scale) {
        case 4 * 2 + 1: return quick_exponent<5, 1>(field, width, value);
        case 6 * 2 + 0: return quick_exponent<6, 0>(field, width, value);
        case 6 * 2 + 1: return quick_exponent<7, 1>(field, width, value);
        case 7 * 2 + 1: return quick_exponent<8, 1>(field, width, value);
        default: return false;
    }
}

}  // namespace detail

namespace detail {

// The field from the exact digits, for every value and form: what the quick
// path leaves, and the reference it is checked against.
[[gnu::always_inline]] inline void exponent_exact(char* field, int width, int digits, int scale, double value,
                                                  int exponent_digits) {
    const int significant = digits + scale;
    if (!std::isfinite(value)) return non_finite(field, width, value);
    if (value == 0.0) return exponent_zero(field, width, digits, exponent_digits);
    if (scale != 0 && scale != 1) return exponent_scaled(field, width, digits, scale, value, exponent_digits);
    if (significant < 1 || significant > kMaxSignificant) return stars(field, width);
    const Digits d = significant_digits(std::fabs(value), significant);
    const bool negative = value < 0;
    const int x = d.exponent + 1 - scale;
    const int exponent_len = exponent_length(x, exponent_digits);
    const int needed = (negative ? 1 : 0) + significant + 1 + exponent_len;
    if (exponent_len == 0 || needed > width) return stars(field, width);
    char* at = field + (width - exponent_len);
    put_mantissa(field, at, d.value, significant, scale, negative);
    write_exponent(at, x, exponent_digits, exponent_len);
}

}  // namespace detail

// Ew.d with scale factor k, as Fortran has it: k <= 0 gives a point, |k|
// zeros and d - |k| significant digits; k > 0 gives k digits in front of the
// point and d - k + 1 after it. The exponent keeps the value. Zero is
// written with k taken as 0. exponent_digits 0 means the default form: E and
// two digits, or three digits without the letter. A k outside what the field
// takes fills it with asterisks.
[[gnu::always_inline]] inline void exponent(char* field, int width, int digits, int scale, double value,
                                            int exponent_digits = 0) {
    using namespace detail;
    if (quick_exponent(field, width, digits, scale, value, exponent_digits)) return;
    exponent_exact(field, width, digits, scale, value, exponent_digits);
}

// Fw.d of the value times 10^k. The digits are those of the exact value, the
// point moved k places: the scaled value is never rounded twice. The value
// must be rounded at or right of its point (d + k >= 0), to at most 60
// places; a field beyond that is asterisks.
void fixed(char* field, int width, int digits, double value, int scale = 0);

namespace detail {

// 1PGw.dEe from the exact digits, for every value and form: what the quick
// path leaves, and the reference it is checked against.
[[gnu::always_inline]] inline void general_exact(char* field, int width, int digits, int exponent_digits,
                                                 double value) {
    if (!std::isfinite(value)) return non_finite(field, width, value);
    // Zero, and values clearly below 0.1 (no rounding to d >= 4 digits
    // reaches it): the exponent form, without working out the digits twice.
    const double magnitude = std::fabs(value);
    Digits d{};
    int before_point = -1;  // digits in front of the point after rounding
    if (value != 0.0 && digits <= kMaxSignificant && !(digits >= 4 && magnitude < 0.0999)) {
        d = significant_digits(magnitude, digits);
        before_point = d.exponent + 1;
    }
    if (before_point < 0 || before_point > digits)
        return exponent_exact(field, width, digits, 1, value, exponent_digits);
    // The same significant digits, then blanks where the exponent would stand.
    const int trailing = exponent_digits + 2;
    const int fixed_width = width - trailing;
    const bool negative = value < 0;
    const int needed = (negative ? 1 : 0) + digits + 1;
    if (needed > fixed_width) {
        stars(field, fixed_width);
    } else {
        put_mantissa(field, field + fixed_width, d.value, digits, before_point, negative);
    }
    blanks(field + fixed_width, trailing);
}

// Where the G fields of list-directed records change form: a magnitude at
// or above kLowest and below kBeyond rounds, to Significant digits, into
// 0.1 .. 10^Significant and takes the fixed form; any other the E form.
// kLowest is the least double at or above the tie 0.0999..95 (which rounds
// up to 0.1, its last 9 being odd); kBeyond is the tie 9999..9.5 itself,
// a double, which rounds up to 10^Significant. Checked against the exact
// digits in the tests.
template <int Significant>
struct GeneralBounds;
template <>
struct GeneralBounds<7> {
    static constexpr double kLowest = 0x1.9999984200ab8p-4;   // 0.099999995 and a little
    static constexpr double kBeyond = 0x1.312cff0000000p+23;  // 9999999.5
};
template <>
struct GeneralBounds<15> {
    static constexpr double kLowest = 0x1.9999999999996p-4;   // 0.09999999999999995 and a little
    static constexpr double kBeyond = 0x1.c6bf52633fffcp+49;  // 999999999999999.5
};

// 1PGw.dEe for the two list-directed reals, 1PG15.7E2 (d = 7, up to 8
// characters of mantissa: one word) and 1PG24.15E3 (d = 15, up to 16: two
// words). The form comes from two comparisons with the bounds, without the
// digits; the E form goes to its own writer (with its quick path); the
// fixed form takes its digits from a table by binary exponent (one multiply
// for 7 digits, two for 15) and writes them as one word with the point put
// in by masks, and the field's blanks at constant places. False, with
// nothing written, when the digits are left to the exact path (ties and
// what the tables do not cover) or the field is too narrow for the constant
// layout.
template <int Significant, int ExponentDigits>
[[gnu::always_inline]] inline bool quick_general(char* field, int width, double value) {
    using Bounds = GeneralBounds<Significant>;
    using Word = std::conditional_t<(Significant < 8), std::uint64_t, digits_detail::Wide>;
    static_assert(Significant + 1 == static_cast<int>(sizeof(Word)), "the mantissa fills its word");
    constexpr int kTrailing = ExponentDigits + 2;  // the blanks where the exponent would stand
    const int lead = width - kTrailing - static_cast<int>(sizeof(Word));  // blanks, the sign, the zero
    if (lead < 2) return false;  // room for both the sign and the zero in front of the point
    const double magnitude = std::fabs(value);
    // NaN fails both comparisons: the E form's writer writes it.
    if (!(magnitude >= Bounds::kLowest && magnitude < Bounds::kBeyond)) {
        exponent(field, width, Significant, 1, value, ExponentDigits);
        return true;
    }
    Word digits;
    int before_point;  // 0 .. Significant, by the bounds
    if constexpr (Significant < 8) {
        // The table of the quick E fields of as many digits (1PE13.6).
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
        TableDigits<Significant, 1> found;
        if (!table_digits(bits, found)) return false;
        before_point = digits_detail::estimated_decimal_exponent(static_cast<int>(bits >> 52)) + found.above + 1;
        digits = digit_word(static_cast<std::uint32_t>(found.digits));
    } else {
        // A table of the kind of the doubles' E form (15 digits here, 16 there).
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
        WideTableDigits<Significant> found;
        if (!wide_table_digits(bits, found)) return false;
        before_point = digits_detail::estimated_decimal_exponent(static_cast<int>(bits >> 52)) + found.above + 1;
        const std::uint64_t value_digits = found.digits;
        digits = digit_word(static_cast<std::uint32_t>(value_digits / 100000000)) |
                 (static_cast<Word>(digit_word(static_cast<std::uint32_t>(value_digits % 100000000))) << 64);
    }
    const Word mantissa = insert_point(digits, before_point);
    blanks(field, width);
    char* start = field + lead;
    std::memcpy(start, &mantissa, sizeof mantissa);
    if (before_point == 0) *--start = '0';
    if (value < 0) start[-1] = '-';
    return true;
}

// The quick path for the G fields of list-directed records.
[[gnu::always_inline]] inline bool quick_general(char* field, int width, int digits, int exponent_digits,
                                                 double value) {
    if (digits == 7 && exponent_digits == 2) return quick_general<7, 2>(field, width, value);
    if (digits == 15 && exponent_digits == 3) return quick_general<15, 3>(field, width, value);
    return false;
}

}  // namespace detail

// 1PGw.dEe, the real field of list-directed records: the fixed form with d
// significant digits and blanks where the exponent would stand when the
// value rounds into 0.1 .. 10^d, else 1PEw.dEe.
[[gnu::always_inline]] inline void general(char* field, int width, int digits, int exponent_digits, double value) {
    using namespace detail;
    if (quick_general(field, width, digits, exponent_digits, value)) return;
    general_exact(field, width, digits, exponent_digits, value);
}

}  // namespace korva::edit
