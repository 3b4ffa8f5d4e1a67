// The quick G fields of list-directed records (1PG15.7E2 for floats,
// 1PG24.15E3 for doubles) and the quick 1PE24.15E3 behind the second, against
// the writers from the exact digits: whole fields compared byte for byte, so
// that the form, the point, the zero in front of it, the sign and the blanks
// are checked with the digits. KORVA_QUICK_FIELD_SAMPLES sets the number of
// random bit patterns per form (2,000,000 by default).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "textio/digits.h"
#include "textio/edit.h"
#include "textio/field_tally.h"

namespace {

using korva::edit::detail::GeneralBounds;

struct Form {
    const char* name;
    bool general;  // 1PGw.dEe, else 1PEw.dEe
    int width;
    int digits;
    int exponent_digits;
};

constexpr Form kForms[] = {
    {"1PG15.7E2", true, 15, 7, 2},
    {"1PG24.15E3", true, 24, 15, 3},
    {"1PE24.15E3", false, 24, 15, 3},
    // Narrower fields: the quick path must step aside where the sign or the
    // zero in front of the point has no room.
    {"1PG12.7E2", true, 12, 7, 2},
    {"1PG21.15E3", true, 21, 15, 3},
    {"1PE22.15E3", false, 22, 15, 3},
};

using Tally = korva::testing::FieldTally;

void compare(const Form& f, double v, Tally& tally) {
    char quick[40];
    char exact[40];
    if (f.general) {
        korva::edit::general(quick, f.width, f.digits, f.exponent_digits, v);
        korva::edit::detail::general_exact(exact, f.width, f.digits, f.exponent_digits, v);
    } else {
        korva::edit::exponent(quick, f.width, f.digits, 1, v, f.exponent_digits);
        korva::edit::detail::exponent_exact(exact, f.width, f.digits, 1, v, f.exponent_digits);
    }
    const auto width = static_cast<std::size_t>(f.width);
    tally.add(f.name, v, std::string_view(quick, width), std::string_view(exact, width));
}

// The double nearest to "digits" x 10^exponent, both signs, and three
// neighbours on each side.
void compare_around(const Form& f, const std::string& digits, int exponent, Tally& tally) {
    korva::testing::around_decimal(digits, exponent, 3, [&](double v) { compare(f, v, tally); });
}

TEST(QuickGeneralField, AgreesWithTheExactFieldOnRandomBitPatterns) {
    long samples = 2000000;
    if (const char* env = std::getenv("KORVA_QUICK_FIELD_SAMPLES")) samples = std::atol(env);
    std::mt19937_64 rng(20261217);
    // Every biased exponent; most of them near the fixed form's range, where
    // the field changes form.
    std::uniform_int_distribution<std::uint64_t> fixed_range(1023 - 6, 1023 + 52);
    std::uniform_int_distribution<std::uint64_t> any(0, 2047);
    for (const Form& f : kForms) {
        Tally tally;
        for (long k = 0; k < samples; ++k) {
            const std::uint64_t biased = k % 4 == 0 ? any(rng) : fixed_range(rng);
            std::uint64_t bits = (rng() & 0x800FFFFFFFFFFFFFu) | (biased << 52);
            if (k % 2 == 1) bits &= ~std::uint64_t{0x1FFFFFFF};  // a float's value, as the float rows have
            compare(f, std::bit_cast<double>(bits), tally);
        }
        EXPECT_EQ(tally.mismatches, 0) << tally.first;
    }
}

TEST(QuickGeneralField, AgreesAtTiesCarriesFormChangesAndSpecialValues) {
    for (const Form& f : kForms) {
        Tally tally;
        const int significant = f.general ? f.digits : f.digits + 1;
        const std::string nines(static_cast<std::size_t>(significant), '9');
        const std::string zeros(static_cast<std::size_t>(significant - 1), '0');
        for (int exponent = -100; exponent <= 100; ++exponent) {
            compare_around(f, "1", exponent, tally);                              // powers of ten: 0.1, 10^d
            compare_around(f, nines + "5", exponent - significant, tally);        // 9.99995: carries into a new digit
            compare_around(f, nines + "4999999", exponent - significant, tally);  // just short of that
            compare_around(f, "1" + zeros + "5", exponent - significant, tally);  // 1.00005
            compare_around(f, "1" + zeros + "49999999999", exponent - significant, tally);
        }
        // Every tie of a few digit patterns, at the exponents where ties can be exact.
        std::mt19937_64 rng(7);
        for (int exponent = -30; exponent <= 30; ++exponent) {
            for (int k = 0; k < 200; ++k) {
                const auto lead = std::to_string(std::uniform_int_distribution<long long>(
                    static_cast<long long>(std::pow(10, significant - 1)),
                    static_cast<long long>(std::pow(10, significant)) - 1)(rng));
                compare_around(f, lead + "5", exponent, tally);
            }
        }
        // Halves and small integers, whose ties are exact.
        for (double v = 0.5; v < 1e6; v = v * 1.5 + 0.5) compare(f, v, tally);
        for (double v : {0.0, -0.0, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
                         0x1.234p-1030, std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                         -std::numeric_limits<double>::max(), 1e-80, 1e80, 9.99995e79, -9.99995e-81,
                         GeneralBounds<7>::kLowest, GeneralBounds<7>::kBeyond, GeneralBounds<15>::kLowest,
                         GeneralBounds<15>::kBeyond, 0.1, 9999999.0, 999999999999999.0, 1e7, 1e15})
            compare(f, v, tally);
        EXPECT_EQ(tally.mismatches, 0) << tally.first;
    }
}

// The bounds are where the exact digits change form: the bound itself
// rounds into 0.1 .. 10^d or to 10^d, the double below it does not.
template <int Significant>
void expect_bounds() {
    using Bounds = GeneralBounds<Significant>;
    const auto exponent_of = [](double v) { return korva::significant_digits(v, Significant).exponent; };
    EXPECT_EQ(exponent_of(Bounds::kLowest), -1);
    EXPECT_EQ(exponent_of(std::nextafter(Bounds::kLowest, 0.0)), -2);
    EXPECT_EQ(exponent_of(Bounds::kBeyond), Significant);
    EXPECT_EQ(exponent_of(std::nextafter(Bounds::kBeyond, 0.0)), Significant - 1);
}

TEST(QuickGeneralField, BoundsAreWhereTheFormChanges) {
    expect_bounds<7>();
    expect_bounds<15>();
}

// A few fields worked by hand, one for each way the point and the sign fall.
TEST(QuickGeneralField, WorkedFields) {
    struct Case {
        int width, digits, exponent_digits;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {15, 7, 2, 11.28998, "   11.28998    "},
        {15, 7, 2, -0.25, " -0.2500000    "},
        {15, 7, 2, 0.1, "  0.1000000    "},
        {15, 7, 2, 1234567.0, "   1234567.    "},
        {15, 7, 2, -9999999.5, " -9.9999995E+06"},
        {15, 7, 2, 999999995.0, "  1.0000000E+09"},
        {15, 7, 2, 0.0999999949, "  9.9999995E-02"},
        {24, 15, 3, 1.079843198493622e-05, "  1.079843198493622E-005"},
        {24, 15, 3, -2.5, "  -2.50000000000000     "},
        {24, 15, 3, 0.125, "  0.125000000000000     "},
        {24, 15, 3, 123456789012345.0, "   123456789012345.     "},
        {24, 15, 3, -1e15, " -1.000000000000000E+015"},
    };
    for (const Case& c : cases) {
        char field[40];
        korva::edit::general(field, c.width, c.digits, c.exponent_digits, c.value);
        EXPECT_EQ(std::string(field, static_cast<std::size_t>(c.width)), c.expected) << c.value;
    }
}

}  // namespace
