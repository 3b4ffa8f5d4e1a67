// Where the model lands on the page: the same scale on both axes, inside
// the box left for it, centred, y upwards; a mesh of no width or no height
// (a line of nodes, one node) still gets a finite place.
#include "analyses/picture/picture_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace korva {
namespace {

PictureSettings sized(int width, int height) {
    PictureSettings settings;
    settings.width = width;
    settings.height = height;
    return settings;
}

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
        const PictureFrame frame(c.model, sized(c.width, c.height));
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
        EXPECT_TRUE(frame.legend_below() ? plot.bottom() <= frame.legend().top : plot.right() <= frame.legend().left);
    }
}

TEST(PictureFrame, NoWidthOrHeightOrBoth) {
    for (const Extent& model : {Extent{{2, 0}, {2, 5}}, Extent{{0, 3}, {7, 3}}, Extent{{1, 1}, {1, 1}}}) {
        const PictureFrame frame(model, sized(800, 500));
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
        const PictureFrame frame(model, sized(800, 500));
        const Point low = frame.to_page(model.low);
        const Point high = frame.to_page(model.high);
        const Box& plot = frame.plot();
        EXPECT_NEAR(low.x, plot.left, 1e-9) << model.high.x;
        EXPECT_NEAR(high.x, plot.right(), 1e-9) << model.high.x;
        // Twice as wide as high: the plot's aspect.
        EXPECT_NEAR((high.x - low.x) / (low.y - high.y), 2.0, 1e-9) << model.high.x;
        EXPECT_NEAR(plot.width / plot.height, 2.0, 1e-9) << model.high.x;
        EXPECT_TRUE(std::isfinite(frame.scale()) && frame.scale() > 0.0) << model.high.x;
    }
}

// The share of a W x H page the model took before the page was fitted to
// it: a fixed legend band of 150 px, 72 px left, 48 above, 40 below and a
// gap of 12, the model as large as fits in the rest.
double old_share(double aspect, double width, double height) {
    const double w = width - 72.0 - 150.0 - 12.0, h = height - 48.0 - 40.0 - 12.0;
    const double plot_w = std::min(w, h * aspect);
    return plot_w * (plot_w / aspect) / (width * height);
}

// The page fitted to the model. A width alone: the page as high as the
// model asks (within the smallest and largest heights), the model taking
// at least three times the share it had on the old default page when it
// is a wide section (the 200 m x 25 m embankment: 12 % then).
// WxH: that size, the model's box of its aspect, centred; at least four
// fifths of its old share though the bands now hold the units, the step's
// time and the arrow key, and far more at the smallest sizes, where the
// old fixed bands left the model a sliver (twice the share or more).
TEST(PictureFrame, FittedToTheModelsShape) {
    struct Case {
        const char* name;
        Extent model;
        int width;
        int height;  // 0: from the model
        double least_share;
    };
    const Extent wide{{0, 0}, {200, 25}}, tall{{0, 0}, {25, 200}}, square{{-10, -10}, {10, 10}};
    const Case cases[] = {
        {"wide, W", wide, 1200, 0, 3.0 * old_share(8.0, 1200, 800)},
        {"wide, WxH", wide, 1200, 800, 0.8 * old_share(8.0, 1200, 800)},
        {"wide, smallest", wide, 320, 240, 3.0 * old_share(8.0, 320, 240)},
        {"wide, tall page", wide, 333, 517, 0.8 * old_share(8.0, 333, 517)},
        {"tall, W", tall, 1200, 0, 0.8 * old_share(0.125, 1200, 800)},
        {"tall, WxH", tall, 1200, 800, 0.8 * old_share(0.125, 1200, 800)},
        {"tall, tall page", tall, 333, 517, 0.8 * old_share(0.125, 333, 517)},
        {"square, W", square, 1200, 0, old_share(1.0, 1200, 800)},
        {"square, WxH", square, 1200, 800, 0.8 * old_share(1.0, 1200, 800)},
        {"square, smallest", square, 320, 240, 2.0 * old_share(1.0, 320, 240)},
        {"square, W smallest", square, 320, 0, 3.0 * old_share(1.0, 320, 240)},
    };
    for (const Case& c : cases) {
        const PictureFrame frame(c.model, sized(c.width, c.height));
        const Box& plot = frame.plot();
        const double aspect = (c.model.high.x - c.model.low.x) / (c.model.high.y - c.model.low.y);
        EXPECT_NEAR(plot.width / plot.height, aspect, 1e-9 * aspect) << c.name;
        EXPECT_EQ(frame.width(), c.width) << c.name;
        if (c.height > 0) {
            EXPECT_EQ(frame.height(), c.height) << c.name;
        }
        EXPECT_GE(frame.height(), kSmallestHeight) << c.name;
        EXPECT_LE(frame.height(), kLargestSide) << c.name;
        EXPECT_GE(frame.model_share(), c.least_share) << c.name;
        // The model, the legend and the arrow key's place lie inside the page.
        const Box page{0, 0, frame.width(), frame.height()};
        for (const Box& box : {plot, frame.legend(), frame.bar(), frame.notes(), frame.arrow_key()}) {
            EXPECT_TRUE(box.inside(page)) << c.name << " " << box.left << "," << box.top << " " << box.width << "x" << box.height;
        }
        EXPECT_FALSE(plot.overlaps(frame.legend())) << c.name;
        // The colour bar as long as the model's side it runs along.
        if (!frame.legend_below()) {
            EXPECT_DOUBLE_EQ(frame.bar().height, plot.height) << c.name;
        }
        RecordProperty(c.name, std::to_string(frame.model_share()));
    }
}

// A width alone leaves no spare room: the height chosen is the least at
// which the model spans the width the bands leave; a pixel less and it
// is narrower (in the same layout).
TEST(PictureFrame, WidthAloneLeavesNoSpareRoom) {
    // 800 px wide: the smallest text, whatever the height.
    for (const Extent& model : {Extent{{0, 0}, {200, 25}}, Extent{{0, 0}, {30, 20}}, Extent{{0, 0}, {4, 2}}}) {
        const PictureFrame fitted(model, sized(800, 0));
        const PictureFrame less(model, sized(800, static_cast<int>(fitted.height()) - 2));
        const PictureFrame more(model, sized(800, static_cast<int>(fitted.height()) + 200));
        if (less.legend_below() == fitted.legend_below()) {
            EXPECT_LT(less.plot().width, fitted.plot().width - 0.5) << model.high.x;
        }
        if (more.legend_below() == fitted.legend_below()) {
            EXPECT_NEAR(more.plot().width, fitted.plot().width, 1e-9) << model.high.x;
        }
    }
}

// A wide section takes its legend below it, a tall one beside it: each
// where the model keeps more of the page.
TEST(PictureFrame, LegendWhereTheModelKeepsMoreOfThePage) {
    EXPECT_TRUE(PictureFrame(Extent{{0, 0}, {200, 25}}, sized(1200, 0)).legend_below());
    EXPECT_FALSE(PictureFrame(Extent{{0, 0}, {25, 200}}, sized(1200, 0)).legend_below());
    EXPECT_FALSE(PictureFrame(Extent{{0, 0}, {1, 1}}, sized(1200, 800)).legend_below());
}

// The arrow key's place: some three lines in the legend's band, none
// without arrows; the model lands where it does either way.
TEST(PictureFrame, ArrowKeyOnlyWithArrows) {
    PictureSettings arrows = sized(1200, 800);
    PictureSettings none = arrows;
    none.vectors = VectorScale::None;
    for (const Extent& model : {Extent{{0, 0}, {200, 25}}, Extent{{0, 0}, {25, 200}}}) {
        const PictureFrame with(model, arrows), without(model, none);
        EXPECT_GE(with.arrow_key().height, 3.0 * with.text().size) << model.high.x;
        EXPECT_TRUE(with.arrow_key().inside(with.legend())) << model.high.x;
        EXPECT_FALSE(with.arrow_key().overlaps(with.bar())) << model.high.x;
        EXPECT_FALSE(with.arrow_key().overlaps(with.notes())) << model.high.x;
        EXPECT_EQ(without.arrow_key().width * without.arrow_key().height, 0.0);
        EXPECT_DOUBLE_EQ(with.plot().left, without.plot().left);
        EXPECT_DOUBLE_EQ(with.plot().top, without.plot().top);
    }
}

// Moved by 1e6 or scaled from centimetres to hundreds of metres, a model
// keeps its place: the same aspect, and the share within the few pixels
// its longer axis labels take.
TEST(PictureFrame, SamePlaceMovedOrScaled) {
    const Extent base{{0, 0}, {200, 25}};
    const PictureFrame reference(base, sized(1200, 0));
    for (const auto& [shift, factor] : {std::pair{1e6, 1.0}, {0.0, 1e-2}, {0.0, 1e2}, {-1e6, 1e-2}}) {
        const Extent moved{{shift + base.low.x * factor, shift + base.low.y * factor}, {shift + base.high.x * factor, shift + base.high.y * factor}};
        const PictureFrame frame(moved, sized(1200, 0));
        EXPECT_NEAR(frame.plot().width / frame.plot().height, 8.0, 1e-6) << shift << " " << factor;
        EXPECT_NEAR(frame.model_share(), reference.model_share(), 0.05) << shift << " " << factor;
        EXPECT_EQ(frame.legend_below(), reference.legend_below()) << shift << " " << factor;
    }
}

// Text grows with the page, within limits.
TEST(PictureFrame, TextFollowsThePage) {
    const Extent model{{0, 0}, {3, 2}};
    const double small = PictureFrame(model, sized(320, 240)).text().size;
    const double usual = PictureFrame(model, sized(1200, 800)).text().size;
    const double large = PictureFrame(model, sized(4000, 4000)).text().size;
    EXPECT_LT(small, usual);
    EXPECT_LT(usual, large);
    EXPECT_GE(small, 8.0);   // legible on a screen
    EXPECT_LE(large, 20.0);  // a poster needs no more
}

}  // namespace
}  // namespace korva
