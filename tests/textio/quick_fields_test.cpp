// The quick E field and the short I field against the exact writers, on the
// forms the product rows use: whole fields compared byte for byte, so that
// the point, the zero in front of it, the sign, the blanks and the exponent
// are checked with the digits. KORVA_QUICK_FIELD_SAMPLES sets the number of
// random bit patterns per form (2,000,000 by default; bench/digits_long_run.sh
// runs more).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "textio/edit.h"
#include "textio/field_tally.h"

namespace {

struct Form {
    const char* name;
    int width;
    int digits;
    int scale;
    int exponent_digits;
};

// The E fields of the product rows, and the E form of a 1PG15.7E2.
constexpr Form kForms[] = {
    {"1PE12.4", 12, 4, 1, 0}, {"E12.6", 12, 6, 0, 0},  {"1PE13.6", 13, 6, 1, 0},
    {"1PE15.7E2", 15, 7, 1, 2}, {"E11.6", 11, 6, 0, 0}, {"1PE10.4", 10, 4, 1, 0},
};

using Tally = korva::testing::FieldTally;

void compare(const Form& f, double v, Tally& tally) {
    char quick[32];
    char exact[32];
    korva::edit::exponent(quick, f.width, f.digits, f.scale, v, f.exponent_digits);
    korva::edit::detail::exponent_exact(exact, f.width, f.digits, f.scale, v, f.exponent_digits);
    const auto width = static_cast<std::size_t>(f.width);
    tally.add(f.name, v, std::string_view(quick, width), std::string_view(exact, width));
}

// The double nearest to "digits" x 10^exponent, both signs, and two
// neighbours on each side.
void compare_around(const Form& f, const std::string& digits, int exponent, Tally& tally) {
    korva::testing::around_decimal(digits, exponent, 2, [&](double v) { compare(f, v, tally); });
}

TEST(QuickExponentField, AgreesWithTheExactFieldOnRandomBitPatterns) {
    long samples = 2000000;
    if (const char* env = std::getenv("KORVA_QUICK_FIELD_SAMPLES")) samples = std::atol(env);
    std::mt19937_64 rng(20261216);
    // Every biased exponent, most of them near the range the quick path takes.
    std::uniform_int_distribution<std::uint64_t> near(1023 - 300, 1023 + 300);
    std::uniform_int_distribution<std::uint64_t> any(0, 2047);
    for (const Form& f : kForms) {
        Tally tally;
        for (long k = 0; k < samples; ++k) {
            const std::uint64_t biased = k % 8 == 0 ? any(rng) : near(rng);
            const std::uint64_t bits = (rng() & 0x800FFFFFFFFFFFFFu) | (biased << 52);
            compare(f, std::bit_cast<double>(bits), tally);
        }
        EXPECT_EQ(tally.mismatches, 0) << tally.first;
    }
}

TEST(QuickExponentField, AgreesAtTiesCarriesPowersOfTenAndSpecialValues) {
    for (const Form& f : kForms) {
        Tally tally;
        const int significant = f.digits + f.scale;
        const std::string nines(static_cast<std::size_t>(significant), '9');
        const std::string zeros(static_cast<std::size_t>(significant - 1), '0');
        for (int exponent = -100; exponent <= 100; ++exponent) {
            compare_around(f, "1", exponent, tally);                 // powers of ten
            compare_around(f, nines + "5", exponent - significant, tally);  // 9.99995: carries into a new digit
            compare_around(f, "1" + zeros + "5", exponent - significant, tally);  // 1.00005
            compare_around(f, "1" + zeros + "49999999999", exponent - significant, tally);
        }
        // Every tie of a few digit patterns, at the exponents where ties can be exact.
        std::mt19937 rng(7);
        for (int exponent = -30; exponent <= 30; ++exponent) {
            for (int k = 0; k < 200; ++k) {
                const auto lead = std::to_string(std::uniform_int_distribution<long>(
                    static_cast<long>(std::pow(10, significant - 1)), static_cast<long>(std::pow(10, significant)) - 1)(rng));
                compare_around(f, lead + "5", exponent, tally);
            }
        }
        for (double v : {0.0, -0.0, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(),
                         -std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                         std::numeric_limits<double>::max(), 1e-80, 1e80, 9.99995e79, -9.99995e-81})
            compare(f, v, tally);
        EXPECT_EQ(tally.mismatches, 0) << tally.first;
    }
}

// Iw of every value from -100,000 to 200,000 against the text printf gives,
// with asterisks where the value does not fit.
TEST(ShortIntegerField, WritesEveryValueAsPrintfWouldOrAsterisks) {
    for (int width : {1, 2, 5, 6, 7, 8, 12}) {
        long mismatches = 0;
        std::string first;
        for (std::int32_t v = -100000; v <= 200000; ++v) {
            char field[16];
            korva::edit::integer(field, width, v);
            char text[32];
            const int length = std::snprintf(text, sizeof text, "%*d", width, v);
            const std::string expected = length > width ? std::string(static_cast<std::size_t>(width), '*') : text;
            const std::string got(field, static_cast<std::size_t>(width));
            if (got != expected && mismatches++ == 0) {
                char message[64];
                std::snprintf(message, sizeof message, "I%d of %d: '%s'", width, v, got.c_str());
                first = message;
            }
        }
        EXPECT_EQ(mismatches, 0) << first;
    }
}

}  // namespace
