// Round contour intervals and ticks: 1, 2 or 5 x 10^k, at most the number of
// parts asked for, over any span a user's mesh or field may have.
#include "analyses/picture/round_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace korva {
namespace {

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
}

std::vector<double> values(double low, double high, double step) {
    std::vector<double> out;
    for (RoundValues v(low, high, step); !v.done(); v.next()) out.push_back(v.value());
    return out;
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

}  // namespace
}  // namespace korva
