// The one-multiply digit path against the exact general path (std::to_chars):
// random bit patterns across every exponent it covers, and the neighbourhoods
// of the rounding boundaries, where its scaled value is not exact enough to
// decide and must leave the value to the exact path. KORVA_QUICK_SAMPLES sets
// the number of random bit patterns (10,000,000 by default).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "textio/digits.h"

namespace {

using korva::Digits;

constexpr int kQuickCounts[] = {5, 6, 7, 8};

struct Tally {
    long answered = 0;
    long compared = 0;
};

// Empty when the quick path agrees with the exact path or leaves the value to it.
std::string mismatch(double v, int significant, Tally& tally) {
    ++tally.compared;
    Digits quick{};
    if (!korva::quick_digits(v, significant, quick)) return {};
    ++tally.answered;
    const Digits exact = korva::significant_digits_reference(v, significant);
    if (quick.value == exact.value && quick.exponent == exact.exponent && quick.count == exact.count) return {};
    char text[96];
    std::snprintf(text, sizeof text, "%a to %d: quick %llue%d, exact %llue%d", v, significant,
                  static_cast<unsigned long long>(quick.value), quick.exponent,
                  static_cast<unsigned long long>(exact.value), exact.exponent);
    return text;
}

// The double nearest to the decimal "digits" x 10^exponent, and its neighbours.
void check_around(const std::string& digits, int exponent, int significant, Tally& tally) {
    const std::string text = digits + "e" + std::to_string(exponent);
    const double x = std::strtod(text.c_str(), nullptr);
    for (double v : {x, std::nextafter(x, 0.0), std::nextafter(x, INFINITY),
                     std::nextafter(std::nextafter(x, 0.0), 0.0), std::nextafter(std::nextafter(x, INFINITY), INFINITY)})
        ASSERT_EQ(mismatch(v, significant, tally), "") << "around " << text;
}

TEST(QuickDigits, AgreeWithTheExactPathOnRandomBitPatterns) {
    long samples = 10000000;
    if (const char* env = std::getenv("KORVA_QUICK_SAMPLES")) samples = std::atol(env);
    std::mt19937_64 rng(20261215);
    // Biased exponents of 1e-81 .. 1e81 and a little beyond, where the quick path gives up.
    std::uniform_int_distribution<std::uint64_t> biased(1023 - 275, 1023 + 275);
    Tally tally;
    for (long k = 0; k < samples; ++k) {
        const std::uint64_t bits = (biased(rng) << 52) | (rng() & ((std::uint64_t{1} << 52) - 1));
        const int significant = k % 2 == 0 ? 5 : kQuickCounts[(k / 2) % 4];
        ASSERT_EQ(mismatch(std::bit_cast<double>(bits), significant, tally), "");
    }
    // Nearly every value is decided by the quick path itself.
    EXPECT_GT(tally.answered, tally.compared * 9 / 10);
}

// Every decimal tie d1.d2...dS5 x 10^k (S kept digits) of the random sample
// and its two neighbours on each side: exact ties where they are doubles,
// else values within an ulp or two of the boundary.
TEST(QuickDigits, AgreeWithTheExactPathAroundRoundingBoundaries) {
    std::mt19937_64 rng(20261216);
    Tally tally;
    // Five digits, every tie from 1e-7 to 1e10.
    for (int exponent = -12; exponent <= 4; ++exponent)
        for (int n = 10000; n <= 99999; ++n) check_around(std::to_string(n) + "5", exponent, 5, tally);
    // Every digit count, ties sampled across the whole range, with the
    // carries into a new digit (9...95) and the values just past a power (10...05).
    for (int significant : kQuickCounts) {
        const auto low = static_cast<std::uint64_t>(std::pow(10.0, significant - 1));
        std::uniform_int_distribution<std::uint64_t> kept(low, 10 * low - 1);
        for (int exponent = -88; exponent <= 88; ++exponent) {
            for (int k = 0; k < 300; ++k) check_around(std::to_string(kept(rng)) + "5", exponent, significant, tally);
            check_around(std::to_string(10 * low - 1) + "5", exponent, significant, tally);
            check_around(std::to_string(low) + "5", exponent, significant, tally);
            check_around(std::to_string(low), exponent + 1, significant, tally);  // powers of ten
        }
    }
    EXPECT_GT(tally.answered, tally.compared / 2);
}

TEST(QuickDigits, LeaveTiesAndValuesOutsideTheirRangeToTheExactPath) {
    Digits d{};
    // 1.5 to one digit and 12345.5 to five are exact ties.
    EXPECT_FALSE(korva::quick_digits(1.5, 1, d));
    EXPECT_FALSE(korva::quick_digits(12345.5, 5, d));
    EXPECT_FALSE(korva::quick_digits(1e-85, 5, d));
    EXPECT_FALSE(korva::quick_digits(1e85, 5, d));
    EXPECT_FALSE(korva::quick_digits(1.0, 9, d));
    // 99999.7 to five digits carries into a sixth: 1.0000 x 10^5.
    ASSERT_TRUE(korva::quick_digits(99999.7, 5, d));
    EXPECT_EQ(d.value, 10000u);
    EXPECT_EQ(d.exponent, 5);
}

}  // namespace
