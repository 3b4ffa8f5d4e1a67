#include "textio/digits.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace korva {

namespace {

// Powers of ten that the 64-bit significand of long double holds exactly
// (5^27 < 2^64).
constexpr int kMaxExactPower = 27;

struct PowersOfTen {
    long double value[kMaxExactPower + 1];
    std::uint64_t integer[20];
    constexpr PowersOfTen() : value(), integer() {
        long double p = 1.0L;
        for (int k = 0; k <= kMaxExactPower; ++k, p *= 10.0L) value[k] = p;
        std::uint64_t q = 1;
        for (int k = 0; k < 20; ++k, q *= 10) integer[k] = q;
    }
};
constexpr PowersOfTen kPow10;

constexpr char kPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

void write_integer_digits(std::uint64_t n, int count, char* out) {
    int k = count;
    while (k >= 2) {
        const auto pair = static_cast<unsigned>(n % 100) * 2;
        n /= 100;
        out[--k] = kPairs[pair + 1];
        out[--k] = kPairs[pair];
    }
    if (k == 1) out[0] = static_cast<char>('0' + n);
}

// Rounds 0 <= v < 2^63 to the nearest integer without a float-to-integer
// conversion (which on x87 reloads the control word): adding 2^63 leaves the
// integer in the 64-bit significand, which is the low 8 bytes of the value.
std::uint64_t round_to_integer(long double v) {
    const long double shifted = v + 0x1p63L;
    std::uint64_t significand = 0;
    std::memcpy(&significand, &shifted, sizeof significand);
    return significand - (std::uint64_t{1} << 63);
}

// The fast path: scale by a power of ten in 64-bit-significand arithmetic
// (one rounding, relative error at most 2^-64) and round to an integer. The
// result is certain unless the scaled value lies within the error bound of a
// rounding boundary (a tie, or near one); then the caller falls back to the
// exact general path. Returns false when it cannot decide.
bool fast_digits(double magnitude, int significant, Digits& out) {
    // The 80-bit x87 format (64-bit significand first in memory) only.
    if constexpr (std::numeric_limits<long double>::digits != 64 || std::endian::native != std::endian::little) {
        return false;
    }
    if (significant > 17) return false;
    const auto biased = static_cast<int>(std::bit_cast<std::uint64_t>(magnitude) >> 52);
    if (biased == 0) return false;  // subnormal
    // magnitude in [2^b, 2^(b+1)); floor(b log10 2) is floor(log10(magnitude)) or one less.
    const int b = biased - 1023;
    int decimal_exponent = (b * 78913) >> 18;
    const long double low = static_cast<long double>(kPow10.integer[significant - 1]);
    const long double high = static_cast<long double>(kPow10.integer[significant]);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int shift = significant - 1 - decimal_exponent;
        if (shift > kMaxExactPower || shift < -kMaxExactPower) return false;
        const long double v = static_cast<long double>(magnitude);
        const long double scaled = shift >= 0 ? v * kPow10.value[shift] : v / kPow10.value[-shift];
        if (scaled >= high) {  // the estimate was one too low
            ++decimal_exponent;
            continue;
        }
        if (scaled < low - 0.5L) return false;  // cannot happen; be safe
        const std::uint64_t nearest = round_to_integer(scaled);
        const long double from_nearest = scaled - static_cast<long double>(static_cast<std::int64_t>(nearest));
        // How far the scaled value is from a rounding boundary (a tie).
        const long double margin = 0.5L - std::fabs(from_nearest);
        if (margin <= scaled * 0x1p-62L) return false;
        std::uint64_t rounded = nearest;
        if (rounded == kPow10.integer[significant]) {  // carried into a new digit
            rounded = kPow10.integer[significant - 1];
            ++decimal_exponent;
        }
        write_integer_digits(rounded, significant, out.digit);
        out.count = significant;
        out.exponent = decimal_exponent;
        return true;
    }
    return false;
}

}  // namespace

void significant_digits_reference(double magnitude, int significant, Digits& out) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1);
    const char* p = buf;
    int n = 0;
    for (; p != result.ptr && *p != 'e'; ++p) {
        if (*p != '.') out.digit[n++] = *p;
    }
    out.count = n;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), result.ptr, exponent);
    out.exponent = exponent;
}

void significant_digits(double magnitude, int significant, Digits& out) {
    if (!fast_digits(magnitude, significant, out)) significant_digits_reference(magnitude, significant, out);
}

}  // namespace korva
