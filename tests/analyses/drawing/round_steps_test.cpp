// Round contour intervals and ticks: 1, 2 or 5 x 10^k, at most the number of
// parts asked for, over any span a user's mesh or field may have.
#include "analyses/drawing/round_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace korva {
namespace {

std::vector<double> values(double low, double high, double step) {
    std::vector<double> out;
    for (RoundValues v(low, high, step); !v.done(); v.next()) out.push_back(v.value());
    return out;
}

TEST(RoundSteps, StepOfOneTwoOrFive) {
    struct Case {
        double span;
        int most;
        double step;
    };
    const Case cases[] = {
        {10.0, 15, 1.0},     {10.0, 10, 1.0},    {10.0, 9, 2.0},     {7.0, 15, 0.5},     {5.56, 15, 0.5},
        {1e-6, 10, 1e-7},    {3e6, 15, 2e5},      {3e6, 14, 5e5},      {0.03, 6, 0.005},   {100.0, 4, 50.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(round_step(c.span, c.most), c.step) << c.span << " in " << c.most;
    // Nothing to divide: no step, never a division by zero.
    const double inf = std::numeric_limits<double>::infinity();
    for (const double span : {0.0, -1.0, inf, std::nan("")}) EXPECT_EQ(round_step(span, 15), 0.0) << span;
    // A huge range still gives a finite step.
    EXPECT_TRUE(std::isfinite(round_step(1e300, 15)));
    // A step below the smallest normal number (10^-324 is 0 in a double) or
    // past the largest finite one: none, and at once.
    const double max = std::numeric_limits<double>::max();
    for (const auto& [span, most] : {std::pair{1e-322, 15}, {4.9e-324, 1}, {2.2e-308, 15}, {max, 1}, {1.5e308, 1}}) {
        EXPECT_EQ(round_step(span, most), 0.0) << span << " in " << most;
    }
    EXPECT_EQ(round_step(max, 2), 1e308);
}

// Multiples that cannot be told apart one by one are not counted: above
// 2^52 a double's own step is 1 or more, so `++index` changes nothing.
TEST(RoundSteps, CountOnlyWhatCanBeCounted) {
    struct Case {
        double low, high, step;
        std::int64_t count;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {0.0, 1.0, 0.25, 5},       {-1.3, 1.1, 1.0, 3},      {0.5, 0.6, 1.0, 0},
        {1e17, 1e17 + 17.0, 2.0, -1},  // heads of 1e17 a round step apart
        {0.0, 1e-322, 1e-323, -1},     // a subnormal step
        {0.0, 1.0, 0.0, -1},       {0.0, inf, 1.0, -1},      {std::nan(""), 1.0, 0.1, -1},
        {0.0, 4e15, 1.0, 4000000000000001},  // countable, though too many to walk
    };
    for (const Case& c : cases) EXPECT_EQ(round_value_count(c.low, c.high, c.step), c.count) << c.low << " " << c.step;
    // RoundValues walks none of the uncountable or too many.
    EXPECT_TRUE(values(1e17, 1e17 + 17.0, 2.0).empty());
    EXPECT_TRUE(values(0.0, 4e15, 1.0).empty());
    EXPECT_EQ(values(0.0, kMostRoundValues - 1.0, 1.0).size(), static_cast<std::size_t>(kMostRoundValues));
    // The slack never takes a value past the largest number.
    const double max = std::numeric_limits<double>::max();
    for (const double v : values(-max, max, 1.7555597020139804e305)) EXPECT_TRUE(std::isfinite(v)) << v;
    EXPECT_EQ(values(-max, max, 1.7555597020139804e305).size(), 2047u);
}

TEST(RoundSteps, ValuesInsideTheRangeEndsIncluded) {
    EXPECT_EQ(values(0.0, 1.0, 0.25), (std::vector<double>{0.0, 0.25, 0.5, 0.75, 1.0}));
    EXPECT_EQ(values(-1.3, 1.1, 1.0), (std::vector<double>{-1.0, 0.0, 1.0}));
    EXPECT_EQ(values(0.05, 0.95, 0.1).size(), 9u);
    // 0.1 x 3 is not 0.3 in binary; the end is kept all the same.
    EXPECT_EQ(values(0.1, 0.3, 0.1).size(), 3u);
    EXPECT_TRUE(values(0.0, 1.0, 0.0).empty());
    EXPECT_TRUE(values(std::nan(""), 1.0, 0.1).empty());
}

TEST(RoundSteps, LabelsAreShort) {
    EXPECT_EQ(round_label(0.1 * 3.0, 0.1), "0.3");
    EXPECT_EQ(round_label(-1e-17, 0.1), "0");
    EXPECT_EQ(round_label(1500.0, 500.0), "1500");
    EXPECT_EQ(round_label(2.5e-6, 5e-7), "2.5e-06");
}

// A scale's labels: as few digits as tell its step's multiples apart, and
// a common power of ten taken out where the plain labels grow long.
TEST(RoundSteps, ScaleLabelsTellTheStepsApart) {
    struct Case {
        double low, high, step;
        std::vector<std::pair<double, const char*>> labels;
        const char* factor;
    };
    const Case cases[] = {
        // Speeds 1e-6 apart: "1", "2", ... and x10^-6 once, in the caption.
        {0.0, 1.2e-5, 1e-6, {{0.0, "0"}, {1e-6, "1"}, {2e-6, "2"}, {1.2e-5, "12"}}, "\u00d710\u207b\u2076"},
        {0.0, 1.2e-5, 2.5e-7, {{2.5e-7, "2.5"}, {1e-6, "10.0"}}, "\u00d710\u207b\u2077"},
        {1500.0, 3000.0, 250.0, {{1500.0, "1500"}, {1750.0, "1750"}, {3000.0, "3000"}}, ""},
        {0.0, 2.0, 0.25, {{0.0, "0.00"}, {0.25, "0.25"}, {1.5, "1.50"}}, ""},
        {-5.0, 5.0, 0.5, {{-5.0, "-5.0"}, {-0.5, "-0.5"}, {0.0, "0.0"}, {4.5, "4.5"}}, ""},
        {-30.0, -10.0, 5.0, {{-30.0, "-30"}, {-15.0, "-15"}}, ""},
        {1e7, 1.5e7, 1e6, {{1e7, "10"}, {1.5e7, "15"}}, "\u00d710\u2076"},
        // Heads far above their step keep every digit: no power helps.
        {1e6, 1e6 + 10.0, 2.0, {{1e6 + 4.0, "1000004"}}, ""},
        {-0.3, 0.3, 0.1, {{-1e-17, "0.0"}, {0.2, "0.2"}}, ""},
    };
    for (const Case& c : cases) {
        const ScaleLabels labels = scale_labels(c.low, c.high, c.step);
        for (const auto& [value, text] : c.labels) EXPECT_EQ(labels.label(value), text) << c.low << " step " << c.step;
        EXPECT_EQ(labels.factor(), c.factor) << c.low << " step " << c.step;
    }
    // No step: the plain label, never a division by zero or a power of nan.
    for (const double step : {0.0, -1.0, std::nan("")}) {
        const ScaleLabels labels = scale_labels(0.0, 1.0, step);
        EXPECT_EQ(labels.factor(), "");
        EXPECT_FALSE(labels.label(0.5).empty());
    }
}

}  // namespace
}  // namespace korva
