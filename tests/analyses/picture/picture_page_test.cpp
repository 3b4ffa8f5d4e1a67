// What is drawn on the model, on small grids drawn in process: the contour
// labels' boxes (read back from the page's work) clear of each other, of
// the phreatic line and of the arrows, inside the model's box, wherever the
// model lies; the legend's reference arrow as long as the page's arrows of
// its speed on each scale; arrows in the slow zone on the log scale; the
// mesh's edges grey and the contours darker over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analyses/picture/picture_scene.h"
#include "page_fixture.h"

namespace korva {
namespace {

using testing::Canvas;
using testing::PageFixture;

// The head falls along x; the phreatic line y = 12 - 0.2 x runs from (10, 10)
// to (40, 4) across the 40 x 10 section.
double head(Point p) { return 12.0 - 0.2 * p.x; }

void planar_head(PageFixture& page) {
    page.field(head, {4.0, 12.0}, 0.5);
    page.pressure([](Point p) { return head(p) - p.y; });
    page.flow([](Point) { return Point{1e-5, 0.0}; });
    page.settings.phreatic = true;
    page.settings.vectors = VectorScale::Log;
}

// How near the segment comes to the box (0 when it crosses it), sampled
// every tenth of a pixel.
double distance(const Box& box, Point a, Point b) {
    double nearest = INFINITY;
    const int samples = static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) * 10.0) + 1;
    for (int i = 0; i <= samples; ++i) {
        const Point p{a.x + (b.x - a.x) * i / samples, a.y + (b.y - a.y) * i / samples};
        const double dx = std::max({box.left - p.x, 0.0, p.x - box.right()});
        const double dy = std::max({box.top - p.y, 0.0, p.y - box.bottom()});
        nearest = std::min(nearest, std::hypot(dx, dy));
    }
    return nearest;
}

// No label box overlaps another box taken on the page (labels, the
// phreatic line's, the arrows'); each inside the page and the model's box.
void expect_clear(const PageWork& work, const PictureFrame& frame, std::size_t at_least) {
    const auto& labels = work.lines.labels;
    EXPECT_GE(labels.size(), at_least);
    const Box page{0.0, 0.0, frame.width(), frame.height()};
    for (const ContourLabel& label : labels) {
        EXPECT_TRUE(label.box.inside(page) && label.box.inside(frame.plot())) << label.value;
        int overlapping = 0;
        for (const Box& other : work.labels.taken()) overlapping += label.box.overlaps(other) ? 1 : 0;
        EXPECT_EQ(overlapping, 1) << "the label of " << label.value << " overlaps " << overlapping - 1 << " boxes";
    }
}

TEST(PicturePage, ContourLabelsClearOfEachOtherThePhreaticLineAndTheArrows) {
    PageFixture page(40, 10, 1.0, {}, 1000, 500);
    planar_head(page);
    Canvas canvas(1000, 500);
    PageWork work;
    draw_page(canvas.cr(), page.scene(), page.step(), work);
    expect_clear(work, page.frame(), 10);
    // Apart from the line as drawn (5 pixels wide), known without the program.
    const Point from = page.page_at({10.0, 10.0}), to = page.page_at({40.0, 4.0});
    for (const ContourLabel& label : work.lines.labels) EXPECT_GE(distance(label.box, from, to), 2.5) << label.value;
}

TEST(PicturePage, LabelsOfCloseLevelsDoNotPileUp) {
    struct Case {
        const char* name;
        testing::FieldAt field;
        ColourScale scale;
        double interval;
        std::size_t at_least;
    };
    const Case cases[] = {
        // Speeds 1e-6 apart, the lines bunched in the lower part.
        {"speed", [](Point p) { return 1e-6 * (1.0 + 14.0 * std::pow(p.y / 12.0, 0.5) + 0.3 * std::sin(p.x / 3.0)); },
         {1e-6, 1.5e-5}, 1e-6, 8},
        // Parallel diagonal lines every 0.5 from -5 to 5.
        {"diagonal", [](Point p) { return -5.0 + 5.0 * (p.x / 30.0 + p.y / 12.0); }, {-5.0, 5.0}, 0.5, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageFixture page(30, 12, 1.0, {}, 900, 500);
        page.field(c.field, c.scale, c.interval);
        Canvas canvas(900, 500);
        PageWork work;
        draw_page(canvas.cr(), page.scene(), page.step(), work);
        expect_clear(work, page.frame(), c.at_least);
    }
}

// Moved by a million, or drawn from centimetres or hundreds of metres: the
// same page.
TEST(PicturePage, TheSamePageWhereverTheModelLies) {
    struct Labels {
        std::vector<ContourLabel> lines;
        Box plot;
    };
    const auto labels_of = [](testing::GridPlace place) {
        PageFixture page(40, 10, 1.0, place, 1000, 500);
        planar_head(page);
        Canvas canvas(1000, 500);
        PageWork work;
        draw_page(canvas.cr(), page.scene(), page.step(), work);
        return Labels{work.lines.labels, page.frame().plot()};
    };
    const Labels base = labels_of({});
    // Moved along x alone, the axes' labels take the same room; moved or
    // scaled otherwise, the y labels' widths move the plot's box, and the
    // lines keep their labels wherever they land.
    for (const testing::GridPlace place : {testing::GridPlace{{1e6, 0.0}, 1.0}, testing::GridPlace{{1e6, -1e6}, 1.0},
                                           testing::GridPlace{{0.0, 0.0}, 0.01}, testing::GridPlace{{-3e5, 2e5}, 300.0}}) {
        SCOPED_TRACE(::testing::Message() << place.corner.x << " " << place.corner.y << " " << place.unit);
        const Labels moved = labels_of(place);
        ASSERT_EQ(moved.lines.size(), base.lines.size());
        const bool same_box = moved.plot.left == base.plot.left && moved.plot.width == base.plot.width &&
                              moved.plot.top == base.plot.top && moved.plot.height == base.plot.height;
        if (place.corner.y == 0.0 && place.unit == 1.0) {
            EXPECT_TRUE(same_box);
        }
        for (std::size_t i = 0; i < base.lines.size(); ++i) {
            EXPECT_EQ(moved.lines[i].value, base.lines[i].value);
            if (!same_box) continue;
            EXPECT_NEAR(moved.lines[i].box.left, base.lines[i].box.left, 1e-6);
            EXPECT_NEAR(moved.lines[i].box.top, base.lines[i].box.top, 1e-6);
        }
    }
}

// The x extent of the dark pixels in the rows and columns given: an
// arrow's length from tail to tip, within a pixel or so.
double dark_extent(const Canvas& canvas, int left, int right, int top, int bottom) {
    int first = right, last = left - 1;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (testing::red(canvas.pixel(x, y)) < 160) first = std::min(first, x), last = std::max(last, x);
        }
    }
    return last >= first ? last - first + 1 : 0.0;
}

// Two large elements: the left one's flow fast (3e-5), the right one's slow
// (1e-8), one arrow each; the legend's arrow drawn alone.
TEST(PicturePage, TheReferenceArrowIsAsLongAsThePagesArrowsOfItsSpeed) {
    const double fast = 3e-5, slow = 1e-8;
    for (const VectorScale kind : {VectorScale::Scaled, VectorScale::Log, VectorScale::Direction}) {
        SCOPED_TRACE(static_cast<int>(kind));
        PageFixture page(2, 1, 10.0, {}, 600, 400);
        page.flow([&](Point p) { return Point{p.x < 10.0 ? fast : slow, 0.0}; });
        page.settings.vectors = kind;
        page.settings.units.length = "m";
        Canvas arrows(600, 400);
        PageWork work;
        work.labels.clear({0.0, 0.0, 600.0, 400.0});
        draw_arrows(arrows.cr(), page.scene(), page.step(), work.arrows, work.labels);
        const Box& plot = page.frame().plot();
        const int middle = static_cast<int>(plot.left + plot.width / 2.0);
        const double fast_length = dark_extent(arrows, static_cast<int>(plot.left), middle, 0, 400);
        const double slow_length = dark_extent(arrows, middle, static_cast<int>(plot.right()), 0, 400);

        Canvas legend(220, 80);
        const ArrowKey key = draw_arrow_key(legend.cr(), page.scene(), page.step(), {10.0, 10.0, 200.0, 60.0});
        // Below the text line (10-point: less than 14 pixels high).
        const double key_length = dark_extent(legend, 0, 220, 24, 80);
        ASSERT_GT(fast_length, 10.0);
        ASSERT_GT(key_length, 0.0);
        switch (kind) {
            case VectorScale::Scaled:
                EXPECT_EQ(slow_length, 0.0) << "a speed 3000 times below the fastest: less than a pixel";
                EXPECT_NEAR(key_length, fast_length * key.speed / fast, 2.5);
                break;
            case VectorScale::Log:
                EXPECT_GT(slow_length, 3.0) << "flow everywhere there is flow";
                EXPECT_NEAR(key_length, slow_length + (fast_length - slow_length) * std::log(key.speed / slow) / std::log(fast / slow), 2.5);
                break;
            default:
                EXPECT_EQ(key.speed, 0.0);
                EXPECT_EQ(key.text, "flow direction");
                EXPECT_NEAR(slow_length, fast_length, 1.0);
                EXPECT_NEAR(key_length, fast_length, 1.0);
                continue;
        }
        // The speed as printed, with its unit: length per TIME's unit.
        EXPECT_DOUBLE_EQ(std::stod(key.text), key.speed);
        EXPECT_EQ(key.text.substr(key.text.size() - 4), " m/s");
    }
}

// A field that rises by one per element along x, contour lines every 1:
// the lines lie on the elements' vertical edges.
TEST(PicturePage, MeshEdgesGreyUnderDarkerContours) {
    PageFixture page(4, 2, 1.0, {}, 500, 300);
    page.field([](Point p) { return p.x; }, {0.0, 4.0}, 1.0);
    Canvas canvas(500, 300);
    PageWork work;
    work.labels.clear({0.0, 0.0, 500.0, 300.0});
    draw_mesh_edges(canvas.cr(), page.scene());
    trace_contours(canvas.cr(), page.scene(), page.step(), work.lines, work.labels);
    draw_contours(canvas.cr(), page.scene(), work.lines);
    ASSERT_EQ(work.lines.levels, (std::vector<double>{1.0, 2.0, 3.0}));
    // The darkest pixel across a line, a few pixels either side of `at`.
    const auto darkest = [&](Point at, bool across_x) {
        std::uint32_t dark = 0xFFFFFF;
        for (int k = -3; k <= 3; ++k) {
            const int x = static_cast<int>(at.x) + (across_x ? k : 0), y = static_cast<int>(at.y) + (across_x ? 0 : k);
            const std::uint32_t p = canvas.pixel(x, y);
            if (testing::red(p) < testing::red(dark)) dark = p;
        }
        return dark;
    };
    // A horizontal edge between two contour lines: grey.
    const std::uint32_t edge = darkest(page.page_at({0.5, 1.0}), false);
    EXPECT_NEAR(testing::red(edge), testing::green(edge), 2);
    EXPECT_NEAR(testing::green(edge), testing::blue(edge), 2);
    EXPECT_LT(testing::red(edge), 250) << "drawn";
    EXPECT_GT(testing::red(edge), 140) << "light";
    // A vertical edge under a contour line, away from its label: dark.
    for (const double y : {0.25, 0.75, 1.25, 1.75}) {
        const Point at = page.page_at({2.0, y});
        const bool labelled = std::any_of(work.lines.labels.begin(), work.lines.labels.end(), [&](const ContourLabel& l) {
            return at.y > l.box.top - 4.0 && at.y < l.box.bottom() + 4.0;
        });
        if (labelled) continue;
        const std::uint32_t line = darkest(at, true);
        EXPECT_LT(testing::red(line), testing::red(edge) - 40) << y;
        EXPECT_LT(testing::red(line), 140) << y << ": half a pixel at least of the dark line";
    }
}

// Values of noise: every triangle crossed by dozens of lines, the phreatic
// line everywhere (the lines' labels sampled, not all weighed). The labels
// that find a place, if any, are still clear of all.
TEST(PicturePage, AFieldOfNoiseStillGetsClearLabels) {
    PageFixture page(69, 69, 1.0, {}, 1000, 800);
    const auto noise = [](Point p) { return std::sin(p.x * 12.9898 + p.y * 78.233) * 43758.5453 - std::floor(std::sin(p.x * 12.9898 + p.y * 78.233) * 43758.5453); };
    page.field(noise, {0.0, 1.0}, 0.02);
    page.pressure([&](Point p) { return noise(p) - 0.5; });
    page.flow([](Point p) { return Point{std::cos(p.x), std::sin(p.y)}; });
    page.settings.phreatic = true;
    page.settings.vectors = VectorScale::Log;
    Canvas canvas(1000, 800);
    PageWork work;
    draw_page(canvas.cr(), page.scene(), page.step(), work);
    expect_clear(work, page.frame(), 0);
}

}  // namespace
}  // namespace korva
