// The plot's box among the bands: the aspect asked for, centred, and the
// height that fits a width exactly.
#include "analyses/drawing/page_layout.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

TEST(PageLayout, PlotTakesTheAspectCentredInWhatTheBandsLeave) {
    const Box page{0, 0, 1000, 600};
    const Bands bands{50, 100, 40, 60};  // leaves 840 x 510 at (60, 50)
    struct Case {
        double aspect;
        Box plot;
    };
    const Case cases[] = {
        {0.0, {60, 50, 840, 510}},                    // no aspect: all of it
        {8.0, {60, 50 + (510 - 105) / 2.0, 840, 105}},  // wide: full width
        {1.0, {60 + (840 - 510) / 2.0, 50, 510, 510}},  // square: full height
    };
    for (const Case& c : cases) {
        const Box plot = plot_area(page, bands, c.aspect);
        EXPECT_DOUBLE_EQ(plot.left, c.plot.left) << c.aspect;
        EXPECT_DOUBLE_EQ(plot.top, c.plot.top) << c.aspect;
        EXPECT_DOUBLE_EQ(plot.width, c.plot.width) << c.aspect;
        EXPECT_DOUBLE_EQ(plot.height, c.plot.height) << c.aspect;
    }
}

TEST(PageLayout, FittedHeightLeavesNoSpareRoom) {
    const Bands bands{50, 100, 40, 60};
    const double height = fitted_height(1000, bands, 8.0);
    EXPECT_DOUBLE_EQ(height, 50 + 40 + 840 / 8.0);
    const Box plot = plot_area({0, 0, 1000, height}, bands, 8.0);
    EXPECT_DOUBLE_EQ(plot.width, 840);
    EXPECT_DOUBLE_EQ(plot.height, 105);
}

}  // namespace
}  // namespace korva
