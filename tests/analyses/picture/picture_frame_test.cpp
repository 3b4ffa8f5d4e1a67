// Where the model lands on the page: the same scale on both axes, inside
// the box left for it, centred, y upwards; a mesh of no width or no height
// (a line of nodes, one node) still gets a finite place.
#include "analyses/picture/picture_frame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korva {
namespace {

TEST(PictureFrame, EqualScalesInsideTheBoxCentred) {
    struct Case {
        Extent model;
        int width;
        int height;
    };
    const Case cases[] = {
        {{{0, 0}, {4, 2}}, 800, 500},          {{{-3, 10}, {-1, 30}}, 1200, 800},
        {{{5e6, 0}, {5e6 + 4e-6, 2e-6}}, 800, 500}, {{{0, 0}, {1e6, 1}}, 400, 1000},
    };
    for (const Case& c : cases) {
        const PictureFrame frame(c.model, c.width, c.height);
        const Point low = frame.to_page(c.model.low);
        const Point high = frame.to_page(c.model.high);
        const Box& plot = frame.plot();
        // y runs up in the model, down on the page.
        EXPECT_LT(high.y, low.y);
        const double sx = (high.x - low.x) / (c.model.high.x - c.model.low.x);
        const double sy = (low.y - high.y) / (c.model.high.y - c.model.low.y);
        EXPECT_NEAR(sx / sy, 1.0, 1e-6) << c.width;
        EXPECT_GE(low.x, plot.left - 1e-6);
        EXPECT_LE(high.x, plot.right() + 1e-6);
        EXPECT_GE(high.y, plot.top - 1e-6);
        EXPECT_LE(low.y, plot.bottom() + 1e-6);
        // Fills the box in one direction at least, centred in the other.
        const bool fills_width = std::fabs((high.x - low.x) - plot.width) < 1e-6;
        const bool fills_height = std::fabs((low.y - high.y) - plot.height) < 1e-6;
        EXPECT_TRUE(fills_width || fills_height);
        EXPECT_LE(plot.right(), frame.legend().left);
    }
}

TEST(PictureFrame, NoWidthOrHeightOrBoth) {
    for (const Extent& model : {Extent{{2, 0}, {2, 5}}, Extent{{0, 3}, {7, 3}}, Extent{{1, 1}, {1, 1}}}) {
        const PictureFrame frame(model, 800, 500);
        const Point low = frame.to_page(model.low);
        const Point high = frame.to_page(model.high);
        EXPECT_TRUE(std::isfinite(frame.scale()) && frame.scale() > 0.0);
        // In the middle of the box along a side of no length.
        const Box& plot = frame.plot();
        if (model.low.x == model.high.x) {
            EXPECT_NEAR(low.x, plot.left + plot.width / 2.0, 1e-9);
        }
        if (model.low.y == model.high.y) {
            EXPECT_NEAR(high.y, plot.top + plot.height / 2.0, 1e-9);
        }
    }
}

// Models at the ends of the range: 1e-310 across (subnormal), 1e300
// across, and from -1.7e308 to 1.7e308, whose width no double holds. The
// corners land on the plot's corners, finite, at the same scale both ways.
TEST(PictureFrame, ModelsOfExtremeSize) {
    for (const Extent& model : {Extent{{0, 0}, {2e-310, 1e-310}}, Extent{{1e300, -1e300}, {3e300, 0}},
                                Extent{{-1.7e308, -1.7e308}, {1.7e308, 0}}}) {
        const PictureFrame frame(model, 800, 500);
        const Point low = frame.to_page(model.low);
        const Point high = frame.to_page(model.high);
        const Box& plot = frame.plot();
        EXPECT_NEAR(low.x, plot.left, 1e-9) << model.high.x;
        EXPECT_NEAR(high.x, plot.right(), 1e-9) << model.high.x;
        // Twice as wide as high: the plot's aspect.
        EXPECT_NEAR((high.x - low.x) / (low.y - high.y), 2.0, 1e-9) << model.high.x;
        EXPECT_TRUE(std::isfinite(frame.scale()) && frame.scale() > 0.0) << model.high.x;
    }
}

}  // namespace
}  // namespace korva
