// The two-multiply digit path (9 to 17 digits, the doubles of list-directed
// records) against the exact general path (std::to_chars): random bit
// patterns across every exponent, exact ties, values within an ulp or two of
// a rounding boundary, powers of ten and the values around them, and
// magnitudes it must leave to the exact path. KORVA_WIDE_SAMPLES sets the
// number of random bit patterns (6,000,000 by default).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "textio/digits.h"

namespace {

using korva::Digits;

constexpr int kFewest = korva::kMaxQuickSignificant + 1;
constexpr int kMost = korva::kMaxWideSignificant;

struct Tally {
    long answered = 0;
    long compared = 0;
};

// Empty when the wide path agrees with the exact path or leaves the value to it.
std::string mismatch(double v, int significant, Tally& tally) {
    ++tally.compared;
    Digits wide{};
    if (!korva::wide_digits(v, significant, wide)) return {};
    ++tally.answered;
    const Digits exact = korva::significant_digits_reference(v, significant);
    if (wide.value == exact.value && wide.exponent == exact.exponent && wide.count == exact.count) return {};
    char text[112];
    std::snprintf(text, sizeof text, "%a (%.17g) to %d: wide %llue%d, exact %llue%d", v, v, significant,
                  static_cast<unsigned long long>(wide.value), wide.exponent,
                  static_cast<unsigned long long>(exact.value), exact.exponent);
    return text;
}

// x and its neighbours, `ulps` on each side.
void check_neighbours(double x, int ulps, int significant, Tally& tally) {
    double below = x;
    double above = x;
    ASSERT_EQ(mismatch(x, significant, tally), "");
    for (int k = 0; k < ulps; ++k) {
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, INFINITY);
        ASSERT_EQ(mismatch(below, significant, tally), "") << "below " << x;
        ASSERT_EQ(mismatch(above, significant, tally), "") << "above " << x;
    }
}

// The double nearest to the decimal "digits" x 10^exponent, and two neighbours on each side.
void check_around(const std::string& digits, int exponent, int significant, Tally& tally) {
    const std::string text = digits + "e" + std::to_string(exponent);
    check_neighbours(std::strtod(text.c_str(), nullptr), 2, significant, tally);
}

std::uint64_t power_of_ten(int n) {
    std::uint64_t p = 1;
    for (int k = 0; k < n; ++k) p *= 10;
    return p;
}

TEST(WideDigits, AgreeWithTheExactPathOnRandomBitPatterns) {
    long samples = 6000000;
    if (const char* env = std::getenv("KORVA_WIDE_SAMPLES")) samples = std::atol(env);
    std::mt19937_64 rng(20261217);
    // Biased exponents of 1e-81 .. 1e81 and a little beyond, where the wide path gives up.
    std::uniform_int_distribution<std::uint64_t> biased(1023 - 275, 1023 + 275);
    Tally tally;
    for (long k = 0; k < samples; ++k) {
        const std::uint64_t bits = (biased(rng) << 52) | (rng() & ((std::uint64_t{1} << 52) - 1));
        // Half of them at 15 and 16 digits, the counts list-directed records use.
        const int significant = k % 2 == 0 ? 15 + static_cast<int>(k / 2 % 2) : kFewest + static_cast<int>(k / 2 % (kMost - kFewest + 1));
        ASSERT_EQ(mismatch(std::bit_cast<double>(bits), significant, tally), "");
    }
    // Nearly every value in range is decided by the wide path itself.
    EXPECT_GT(tally.answered, tally.compared * 9 / 10);
}

// d1.d2...dS5 x 10^k (S kept digits) and its neighbours at every exponent:
// random ties, the ties that carry into a new digit (9...95) and those just
// past a power of ten (10...05). A double has at most 17 digits, so at these
// counts the nearest double is seldom the tie itself but within an ulp of it.
TEST(WideDigits, AgreeWithTheExactPathAroundRoundingBoundaries) {
    std::mt19937_64 rng(20261218);
    Tally tally;
    for (int significant = kFewest; significant <= kMost; ++significant) {
        const std::uint64_t low = power_of_ten(significant - 1);
        std::uniform_int_distribution<std::uint64_t> kept(low, 10 * low - 1);
        const int samples = significant == 15 || significant == 16 ? 60 : 15;
        for (int exponent = -85; exponent <= 85; ++exponent) {
            for (int k = 0; k < samples; ++k) check_around(std::to_string(kept(rng)) + "5", exponent, significant, tally);
            check_around(std::to_string(10 * low - 1) + "5", exponent, significant, tally);
            check_around(std::to_string(low) + "5", exponent, significant, tally);
        }
    }
    EXPECT_GT(tally.answered, tally.compared / 2);
}

// Every power of ten in range and three doubles on each side, at every count:
// the double nearest a power may lie below it, where the exponent is misjudged.
TEST(WideDigits, AgreeWithTheExactPathAroundPowersOfTen) {
    Tally tally;
    for (int significant = kFewest; significant <= kMost; ++significant)
        for (int exponent = -81; exponent <= 81; ++exponent) {
            const std::string text = "1e" + std::to_string(exponent);
            check_neighbours(std::strtod(text.c_str(), nullptr), 3, significant, tally);
        }
    EXPECT_GT(tally.answered, tally.compared / 2);
}

// Exact ties are doubles only at or above 10^(S-1) (S digits kept): (2n+1) x
// 5^j x 2^(j-1) with n of S digits and the odd part within 53 bits. Every one
// is left to the exact path; their neighbours are not ties.
TEST(WideDigits, LeaveExactTiesToTheExactPath) {
    std::mt19937_64 rng(20261219);
    Tally tally;
    int ties = 0;
    for (int significant = kFewest; significant <= kMost; ++significant) {
        const std::uint64_t low = power_of_ten(significant - 1);
        std::uniform_int_distribution<std::uint64_t> kept(low, 10 * low - 1);
        std::uint64_t five = 1;
        for (int j = 0; (2 * low + 1) * five < (std::uint64_t{1} << 53); ++j, five *= 5)
            for (int k = 0; k < 2000; ++k) {
                const std::uint64_t odd = (2 * kept(rng) + 1) * five;
                if (odd >= (std::uint64_t{1} << 53)) continue;
                const double tie = std::ldexp(static_cast<double>(odd), j - 1);
                Digits d{};
                ASSERT_FALSE(korva::wide_digits(tie, significant, d)) << tie << " to " << significant;
                check_neighbours(tie, 2, significant, tally);
                ++ties;
            }
    }
    EXPECT_GT(ties, 20000);  // 15 and 16 digits included
}

TEST(WideDigits, LeaveWhatIsOutsideTheirRangeToTheExactPath) {
    Digits d{};
    for (double v : {std::numeric_limits<double>::denorm_min(), 1e-310, std::numeric_limits<double>::min(), 1e-300,
                     1e-82, 1e82, 1e300, std::numeric_limits<double>::max()}) {
        for (int significant = kFewest; significant <= kMost; ++significant)
            EXPECT_FALSE(korva::wide_digits(v, significant, d)) << v << " to " << significant;
    }
    EXPECT_FALSE(korva::wide_digits(1.0, kFewest - 1, d));
    EXPECT_FALSE(korva::wide_digits(1.0, kMost + 1, d));
    // 0.1 (0.1000000000000000055511151231257827...) to 16 and 17 digits.
    ASSERT_TRUE(korva::wide_digits(0.1, 16, d));
    EXPECT_EQ(d.value, 1000000000000000u);
    EXPECT_EQ(d.exponent, -1);
    ASSERT_TRUE(korva::wide_digits(0.1, 17, d));
    EXPECT_EQ(d.value, 10000000000000001u);
    // 9999999999999998 to 15 digits carries into a new digit.
    ASSERT_TRUE(korva::wide_digits(9999999999999998.0, 15, d));
    EXPECT_EQ(d.value, 100000000000000u);
    EXPECT_EQ(d.exponent, 16);
}

}  // namespace
