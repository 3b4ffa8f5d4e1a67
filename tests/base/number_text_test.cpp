/*
 * Checks the readers that turn text into an int32, a finite double or a pair of numbers. The
 * single-value tests walk tables of a text and the value it must give. The pair reader is handed
 * one of those same readers for its halves, so its test covers the split at the separator and the
 * refusal of a bad half.
 */
#include "base/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace korva {
namespace {

struct WholeCase {
    std::string_view text;
    // nullopt means the text must be refused, so one comparison catches both a wrong value and a
    // wrong acceptance.
    std::optional<std::int32_t> expected;
};

TEST(NumberText, WholeNumbersAreDigitsOnlyWithinInt32) {
    // Spaces and tabs around the digits are dropped, but a carriage return or newline is not.
    // 2147483647 is the largest int32; one more must be refused, not wrapped.
    const WholeCase cases[] = {
        {"0", 0},         {"7", 7},          {" 12 ", 12},  {"\t3\t", 3},     {"2147483647", 2147483647},
        {"\r73", std::nullopt},              {"3\n", std::nullopt},
        {"2147483648", std::nullopt},        {"-1", std::nullopt},            {"+1", std::nullopt},
        {"", std::nullopt},                  {"  ", std::nullopt},            {"1.0", std::nullopt},
        {"1e3", std::nullopt},               {"12a", std::nullopt},           {"0x10", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const WholeCase& c : cases) EXPECT_EQ(read_whole_number(c.text), c.expected) << '"' << c.text << '"';
}

struct RealCase {
    std::string_view text;
    std::optional<double> expected;
};

TEST(NumberText, RealNumbersAreFiniteDecimals) {
    // One leading sign is allowed, two are not. 1e309 overflows a double and must be refused, not
    // read as infinity.
    const RealCase cases[] = {
        {"0", 0.0},          {"-0.5", -0.5},          {"+3", 3.0},            {" 1.5e3 ", 1500.0},
        {".25", 0.25},       {"-.25", -0.25},         {"1E-2", 0.01},         {"1e308", 1e308},
        {"1e309", std::nullopt},                      {"nan", std::nullopt},  {"-nan", std::nullopt},
        {"inf", std::nullopt},                        {"-inf", std::nullopt}, {"infinity", std::nullopt},
        {"+-1", std::nullopt},                        {"++1", std::nullopt},  {"", std::nullopt},
        {"0x1p3", std::nullopt},                      {"1,5", std::nullopt},  {"1.5.2", std::nullopt},
        {"+", std::nullopt},                          {"-", std::nullopt},
    };
    for (const RealCase& c : cases) EXPECT_EQ(read_real_number(c.text), c.expected) << '"' << c.text << '"';
}

TEST(NumberText, PairsNeedBothHalves) {
    std::int32_t w = 0, h = 0;
    EXPECT_TRUE(read_number_pair<std::int32_t>("1200x800", 'x', read_whole_number, w, h));
    EXPECT_EQ(w, 1200);
    EXPECT_EQ(h, 800);
    double lo = 0, hi = 0;
    EXPECT_TRUE(read_number_pair<double>("-1.5:2e1", ':', read_real_number, lo, hi));
    EXPECT_EQ(lo, -1.5);
    EXPECT_EQ(hi, 20.0);
    // "1200x800x2" fails wherever it is split, since one half keeps an 'x'.
    for (std::string_view bad : {"1200", "1200x", "x800", "1200x800x2", "axb"}) {
        EXPECT_FALSE(read_number_pair<std::int32_t>(bad, 'x', read_whole_number, w, h)) << bad;
    }
}

}  // namespace
}  // namespace korva
