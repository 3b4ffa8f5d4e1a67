// The fast digit path against the exact general path (std::to_chars), on
// random doubles and floats and on every edge class: ties, carries into a new
// digit, powers of ten and their neighbours, subnormals, the extremes.
// KORVA_DIGITS_SAMPLES sets the number of random values per digit count
// (bench/digits_long_run.sh runs 10^9).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "textio/digits.h"

namespace {

using korva::Digits;

constexpr int kDigitCounts[] = {1, 5, 6, 7, 8, 15, 16, 17};

std::string show(const Digits& d) {
    char digits[24];
    korva::write_digits(d.value, d.count, digits);
    return std::string(digits, static_cast<std::size_t>(d.count)) + "e" + std::to_string(d.exponent);
}

// Empty when the fast attempt agrees with the exact path, or leaves the
// value to it (then significant_digits gives the exact path's digits).
std::string mismatch(double v, int significant) {
    Digits fast{}, reference{};
    if (!korva::fast_digits(v, significant, fast)) return {};
    reference = korva::significant_digits_reference(v, significant);
    if (show(fast) == show(reference)) return {};
    char hex[64];
    std::snprintf(hex, sizeof hex, "%a", v);
    return std::string(hex) + " to " + std::to_string(significant) + ": fast " + show(fast) + ", exact " + show(reference);
}

std::vector<double> edge_values() {
    std::vector<double> v;
    auto around = [&](double x) {
        if (!(x > 0) || !std::isfinite(x)) return;
        v.push_back(x);
        v.push_back(std::nextafter(x, 0.0));
        v.push_back(std::nextafter(x, INFINITY));
    };
    for (int e = -324; e <= 308; ++e) around(std::pow(10.0, e));                    // powers of ten
    for (int e = -30; e <= 30; ++e) around(std::ldexp(1.0, e) * 1.5);                // binary ties
    for (double x : {0.125, 0.375, 2.5, 3.5, 0.5, 1.5, 99999.95, 9.99999999, 9.9999995, 99999.5, 999999.5,
                     1.0E-100, 1.0E-101, 0.001, 0.1, 1.0E-5, 3600.0, 86400.0, 1.0E11, 1.0E13, 12345678.0,
                     1.0000005, 2.0E-7, 0.0015})
        around(x);
    // Decimal ties that are exact doubles: integers ending in 5 with one digit
    // more than kept, scaled by powers of two.
    for (std::int64_t base : {15LL, 125LL, 12345LL, 123455LL, 1234565LL, 12345675LL, 123456785LL, 99999995LL,
                              999995LL, 9999995LL, 1234567890123455LL, 9999999999999995LL})
        for (int e = -8; e <= 8; ++e) around(std::ldexp(static_cast<double>(base), e));
    around(std::numeric_limits<double>::max());
    around(std::numeric_limits<double>::min());
    around(std::numeric_limits<double>::denorm_min());
    around(static_cast<double>(std::numeric_limits<float>::max()));
    around(static_cast<double>(std::numeric_limits<float>::denorm_min()));
    return v;
}

TEST(WriteDigits, ExactCountZeroPadded) {
    struct Case {
        std::uint64_t value;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {0, 1, "0"},
        {0, 4, "0000"},
        {7, 3, "007"},
        {12345, 5, "12345"},
        {123456789, 9, "123456789"},
        {1234567890, 10, "1234567890"},
        {100000000000000ULL, 15, "100000000000000"},
        {9999999999999999ULL, 16, "9999999999999999"},
        {12345678901234567ULL, 17, "12345678901234567"},
        {123456789012345678ULL, 18, "123456789012345678"},
        {10000000000000000000ULL, 20, "10000000000000000000"},
        {18446744073709551615ULL, 20, "18446744073709551615"},
        {42, 19, "0000000000000000042"},
        {0, 8, "00000000"},
        {10203040, 8, "10203040"},
        {99999999, 8, "99999999"},
        {1000000000000000ULL, 16, "1000000000000000"},
        {1234567890123456ULL, 16, "1234567890123456"},
        {900000000000009ULL, 16, "0900000000000009"},
    };
    for (const Case& c : cases) {
        char out[24] = {};
        korva::write_digits(c.value, c.count, out);
        EXPECT_EQ(std::string(out, static_cast<std::size_t>(c.count)), c.expected);
    }
}

// The fast attempt itself, not the path it falls back to: every value of the
// sizes result files hold is answered there, at every digit count the fields use.
TEST(FastDigits, AnswerEveryValueOfTheSizesRealDataHas) {
    std::mt19937_64 rng(20261216);
    std::uniform_real_distribution<double> decade(-10.0, 12.0);
    int answered = 0;
    for (int k = 0; k < 20000; ++k) {
        const double x = std::pow(10.0, decade(rng)) * (1.0 + static_cast<double>(rng() % 1000) * 1e-3);
        for (double v : {x, static_cast<double>(static_cast<float>(x))}) {
            for (int p : kDigitCounts) {
                Digits d{};
                ASSERT_TRUE(korva::fast_digits(v, p, d)) << v << " to " << p;
                ++answered;
            }
        }
    }
    EXPECT_EQ(answered, 20000 * 2 * static_cast<int>(std::size(kDigitCounts)));
    // Worked: 1.5 to five digits is 15000 x 10^-4 with exponent 0.
    Digits d{};
    ASSERT_TRUE(korva::fast_digits(1.5, 5, d));
    EXPECT_EQ(d.value, 15000u);
    EXPECT_EQ(d.count, 5);
    EXPECT_EQ(d.exponent, 0);
    // Beyond its range it leaves the value to the exact path.
    EXPECT_FALSE(korva::fast_digits(std::numeric_limits<double>::denorm_min(), 5, d));
    EXPECT_FALSE(korva::fast_digits(1.0, 19, d));
}

TEST(FastDigits, AgreeWithTheExactPathOnEdgeClasses) {
    for (double x : edge_values())
        for (int p : kDigitCounts) ASSERT_EQ(mismatch(x, p), "");
}

TEST(FastDigits, AgreeWithTheExactPathOnRandomValues) {
    long samples = 200000;
    if (const char* env = std::getenv("KORVA_DIGITS_SAMPLES")) samples = std::atol(env);
    std::mt19937_64 rng(20261215);
    std::uniform_real_distribution<double> decade(-12.0, 12.0);
    for (long k = 0; k < samples; ++k) {
        // Every bit pattern (all magnitudes), values of the sizes real data
        // has, and 32-bit floats widened exactly.
        const std::uint64_t bits = rng() & 0x7FFFFFFFFFFFFFFFULL;
        const double any = std::bit_cast<double>(bits);
        const double typical = std::pow(10.0, decade(rng)) * (1.0 + static_cast<double>(rng() % 1000) * 1e-3);
        const double narrowed = static_cast<double>(static_cast<float>(typical));
        for (double x : {any, typical, narrowed}) {
            if (!(x > 0) || !std::isfinite(x)) continue;
            for (int p : kDigitCounts) ASSERT_EQ(mismatch(x, p), "");
        }
    }
}

}  // namespace
