// Times and values read the way an engineer writes them, and read back exact.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "base/plain_number.h"

namespace {

using korva::plain_number;

TEST(PlainNumber, TextOfEachKindOfValue) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {900000.0, "900000"},          // not "9e+05"
        {896400.0, "896400"},
        {0.0, "0"},
        {-0.0, "-0"},
        {36000.5, "36000.5"},
        {0.1, "0.1"},                  // the shortest digits, not 0.1000000000000000055...
        {1e-7, "0.0000001"},           // the smallest plain one
        {9.5e-8, "9.5e-08"},           // below it: exponent notation
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},               // from here on: exponent notation
        {-2.5e-9, "-2.5e-09"},
        {-12.25, "-12.25"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const Case& c : cases) EXPECT_EQ(plain_number(c.value), c.text) << c.text;
}

TEST(PlainNumber, EveryTextReadsBackAsTheSameDouble) {
    const double values[] = {0.1 + 0.2, 1.0 / 3.0, 123456789.125, 5e-324, 1.7976931348623157e308,
                             2.2250738585072014e-308, 1e-7 * (1 + 1e-15), 9.999999999999999e20};
    for (const double value : values) {
        const std::string text = plain_number(value);
        ASSERT_LT(text.size(), korva::kPlainNumberRoom) << text;
        double back = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(result.ec, std::errc()) << text;
        EXPECT_EQ(back, value) << text;
    }
}

}  // namespace
