// The colour scale and the contour interval of a picture over any range a
// user or a file may bring: an interval that would blacken the picture is
// refused with the smallest one allowed, and a range that round steps cannot
// divide is one colour without lines.
#include "analyses/picture/contour_levels.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "analyses/drawing/round_steps.h"
#include "base/failure.h"

namespace korva {
namespace {

TEST(ContourLevels, RoundIntervalWhenNoneIsGiven) {
    const ContourLevels levels = contour_levels({2.5, 19.5}, 0.0);
    EXPECT_EQ(levels.interval, 2.0);  // 17 in at most 15 parts
    EXPECT_EQ(levels.scale.low, 2.5);
    EXPECT_EQ(levels.scale.high, 19.5);
    EXPECT_FALSE(levels.one_colour);
}

TEST(ContourLevels, TooManyLinesAreRefusedWithTheSmallestAllowed) {
    const ValueRange range{2.5, 19.5};
    try {
        contour_levels(range, 0.001);
        FAIL() << "17001 lines accepted";
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.report()),
                  "too many contour lines: --interval 0.001 (17001 from 2.5 to 19.5; the smallest interval allowed "
                  "there is 0.0569)");
    }
    // 17 / 299 = 0.05686, up to three digits: accepted, and at most the most.
    const double smallest = smallest_interval(range);
    EXPECT_DOUBLE_EQ(smallest, 0.0569);
    EXPECT_LE(round_value_count(range.low, range.high, smallest), kMostContourLines);
    EXPECT_EQ(contour_levels(range, smallest).interval, smallest);
    // However small: refused at once, never counted one by one.
    for (const double tiny : {1e-300, 4.9e-324}) EXPECT_THROW(contour_levels(range, tiny), Failure) << tiny;
    // Values too large to count by: refused by the span.
    EXPECT_THROW(contour_levels({1e15, 1e15 + 1000.0}, 0.1), Failure);
}

// 1e17 / 16 is past 2^52: the multiples of 16 there cannot be walked one by
// one, although 1024 / 16 + 1 = 65 lines would be few enough.
TEST(ContourLevels, AnIntervalTooFineForValuesThisLargeGivesNoLines) {
    const ContourLevels levels = contour_levels({1e17, 1e17 + 1024.0}, 16.0);
    EXPECT_EQ(levels.interval, 0.0);
    EXPECT_TRUE(levels.lines_left_out);
    EXPECT_FALSE(levels.one_colour);
    EXPECT_EQ(levels.scale.high, 1e17 + 1024.0);
    EXPECT_FALSE(contour_levels({1e3, 1e3 + 1024.0}, 16.0).lines_left_out);
}

TEST(ContourLevels, RangesRoundStepsCannotDivideAreOneColour) {
    const double max = std::numeric_limits<double>::max();
    const ValueRange ranges[] = {
        {0.0, 1e-322},           // subnormal
        {1e17, 1e17 + 17.0},     // values too large for their spread
        {-max, max},             // a span past the largest number
    };
    for (const ValueRange& range : ranges) {
        for (const double interval : {0.0, 1.0}) {
            const ContourLevels levels = contour_levels(range, interval);
            EXPECT_TRUE(levels.one_colour) << range.low << " " << range.high;
            EXPECT_EQ(levels.scale.low, levels.scale.high);
            EXPECT_EQ(levels.interval, 0.0);
        }
    }
    // One value is one colour already, and no warning.
    EXPECT_FALSE(contour_levels({3.0, 3.0}, 0.0).one_colour);
}

}  // namespace
}  // namespace korva
