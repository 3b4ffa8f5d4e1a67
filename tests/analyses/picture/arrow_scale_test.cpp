// How long an arrow is for a speed on each scale, by the rules the help
// names: in proportion; by the logarithm over the decades shown, the
// slowest the shortest; one length for all. And the legend's speed: round,
// on the page's range.
#include "analyses/picture/arrow_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace korva {
namespace {

TEST(ArrowScale, LengthsOnEachScale) {
    const ArrowScale scaled = arrow_scale(VectorScale::Scaled, 3e-5, 1e-8, 54.0);
    EXPECT_DOUBLE_EQ(scaled.length(3e-5), 54.0);
    EXPECT_DOUBLE_EQ(scaled.length(1e-5), 18.0);
    EXPECT_EQ(scaled.length(1e-8), 0.0) << "below a pixel: none";

    const ArrowScale log = arrow_scale(VectorScale::Log, 3e-5, 1e-8, 54.0);
    EXPECT_DOUBLE_EQ(log.length(3e-5), 54.0);
    const double shortest = log.length(1e-8);
    EXPECT_GT(shortest, 0.0);
    EXPECT_LT(shortest, 54.0);
    // Equal steps per decade.
    const double decade = (54.0 - shortest) / std::log10(3e-5 / 1e-8);
    for (const double v : {1e-7, 1e-6, 1e-5}) EXPECT_NEAR(log.length(v), shortest + decade * std::log10(v / 1e-8), 1e-9) << v;
    EXPECT_DOUBLE_EQ(log.length(1e-12), shortest) << "slower than the slowest shown";

    const ArrowScale direction = arrow_scale(VectorScale::Direction, 3e-5, 1e-8, 16.0);
    for (const double v : {3e-5, 1e-8, 1e-20}) EXPECT_DOUBLE_EQ(direction.length(v), 16.0);

    for (const ArrowScale& s : {scaled, log, direction}) {
        for (const double v : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
            EXPECT_EQ(s.length(v), 0.0) << v;
        }
    }
}

// Speeds over more decades than kLogDecades: the slower ones share the
// shortest arrow, so that the decades shown keep their length.
TEST(ArrowScale, LogShowsAtMostItsDecades) {
    const ArrowScale log = arrow_scale(VectorScale::Log, 1.0, 1e-20, 40.0);
    EXPECT_DOUBLE_EQ(log.slowest, std::pow(10.0, -kLogDecades));
    EXPECT_DOUBLE_EQ(log.length(1e-20), log.length(log.slowest));
    EXPECT_GT(log.length(1e-3), log.length(1e-4));
    // One speed on the page: every arrow the longest.
    EXPECT_DOUBLE_EQ(arrow_scale(VectorScale::Log, 2e-6, 2e-6, 40.0).length(2e-6), 40.0);
    // Near the smallest number: still finite lengths.
    const ArrowScale tiny = arrow_scale(VectorScale::Log, 1e-310, 1e-315, 40.0);
    EXPECT_TRUE(std::isfinite(tiny.length(1e-312)));
}

TEST(ArrowScale, TheKeysSpeedIsRoundAndOnThePage) {
    struct Case {
        VectorScale kind;
        double fastest;
        double slowest;
        double key;
    };
    const Case cases[] = {
        {VectorScale::Scaled, 3e-5, 1e-8, 2e-5}, {VectorScale::Scaled, 7.3, 1.0, 5.0},
        {VectorScale::Scaled, 1e-4, 1e-8, 1e-4}, {VectorScale::Scaled, 0.19, 0.1, 0.1},
        {VectorScale::Log, 3e-5, 1e-8, 2e-5},    {VectorScale::Log, 1e-3, 1e-9, 1e-3},
        {VectorScale::Direction, 3e-5, 1e-8, 0.0},
    };
    for (const Case& c : cases) {
        const double key = key_speed(arrow_scale(c.kind, c.fastest, c.slowest, 50.0));
        EXPECT_NEAR(key, c.key, c.key * 1e-12) << c.fastest;
    }
}

}  // namespace
}  // namespace korva
