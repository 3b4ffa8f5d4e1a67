// The field written straight into the page's pixels: inside a triangle each
// pixel has the colour of the field's linear interpolation at its centre;
// a quadrilateral is split along its first diagonal, with no pixel left
// out between its halves; nothing outside the triangle or the clip.
#include "analyses/picture/field_raster.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "analyses/picture/colour_map.h"
#include "page_fixture.h"

namespace korva {
namespace {

using testing::blue;
using testing::green;
using testing::red;

constexpr std::uint32_t kUntouched = 0x00123456;

struct Pixels {
    int width;
    int height;
    std::vector<std::uint32_t> words;
    Pixels(int w, int h) : width(w), height(h), words(static_cast<std::size_t>(w * h), kUntouched) {}
    PixelImage image() { return {reinterpret_cast<unsigned char*>(words.data()), width, height, width * 4}; }
    std::uint32_t at(int x, int y) const { return words[static_cast<std::size_t>(y * width + x)] & 0xFFFFFFu; }
};

// The barycentric weights of p in the triangle.
std::array<double, 3> weights(const std::array<Point, 3>& t, Point p) {
    const double area = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
    const double w1 = ((p.x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (p.y - t[0].y)) / area;
    const double w2 = ((t[1].x - t[0].x) * (p.y - t[0].y) - (p.x - t[0].x) * (t[1].y - t[0].y)) / area;
    return {1.0 - w1 - w2, w1, w2};
}

// Each channel within one level of the map's colour at `place`.
void expect_colour(std::uint32_t pixel, double place, int x, int y) {
    const Rgb c = value_colour(place);
    EXPECT_NEAR(red(pixel), c.r * 255.0, 1.0) << x << "," << y;
    EXPECT_NEAR(green(pixel), c.g * 255.0, 1.0) << x << "," << y;
    EXPECT_NEAR(blue(pixel), c.b * 255.0, 1.0) << x << "," << y;
}

TEST(FieldRaster, PixelsInsideATriangleTakeTheLinearInterpolation) {
    const ColourTable colours;
    // Both turns, and places beyond the scale's ends (clamped to them).
    const std::array<std::array<Point, 3>, 2> triangles{{{{{2.3, 3.1}, {35.7, 5.2}, {10.1, 27.9}}}, {{{2.3, 3.1}, {10.1, 27.9}, {35.7, 5.2}}}}};
    const std::array<double, 3> places{-0.2, 0.9, 1.3};
    for (const auto& t : triangles) {
        Pixels pixels(40, 30);
        raster_triangle(pixels.image(), {0.0, 0.0, 40.0, 30.0}, t, places, colours);
        int painted = 0;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                const auto w = weights(t, {x + 0.5, y + 0.5});
                const double least = std::min({w[0], w[1], w[2]});
                if (least < -1e-3) {
                    EXPECT_EQ(pixels.at(x, y), kUntouched) << x << "," << y;
                }
                if (least < 1e-3) continue;
                ++painted;
                expect_colour(pixels.at(x, y), w[0] * places[0] + w[1] * places[1] + w[2] * places[2], x, y);
            }
        }
        // Half of 33.4 x 24.8 less the 0 to 1 pixel rim: the area, give or take its edge.
        EXPECT_GT(painted, 330);
    }
}

TEST(FieldRaster, NothingOutsideTheClipOrOfNoAreaOrNotFinite) {
    const ColourTable colours;
    const std::array<Point, 3> big{{{-50.0, -50.0}, {200.0, -50.0}, {-50.0, 200.0}}};
    Pixels pixels(40, 30);
    raster_triangle(pixels.image(), {10.0, 5.0, 20.0, 10.0}, big, {0.5, 0.5, 0.5}, colours);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const bool in_clip = x >= 10 && x < 30 && y >= 5 && y < 15;
            EXPECT_EQ(pixels.at(x, y) != kUntouched, in_clip) << x << "," << y;
        }
    }
    Pixels none(40, 30);
    raster_triangle(none.image(), {0.0, 0.0, 40.0, 30.0}, {{{1.0, 1.0}, {20.0, 20.0}, {39.0, 39.0}}}, {0.0, 0.5, 1.0}, colours);
    raster_triangle(none.image(), {0.0, 0.0, 40.0, 30.0}, {{{1.0, 1.0}, {NAN, 20.0}, {39.0, 2.0}}}, {0.0, 0.5, 1.0}, colours);
    raster_triangle(none.image(), {0.0, 0.0, 40.0, 30.0}, {{{1.0, 1.0}, {1e308, 1e308}, {-1e308, 2.0}}}, {0.0, 0.5, 1.0}, colours);
    for (const std::uint32_t word : none.words) EXPECT_EQ(word & 0xFFFFFFu, kUntouched);
}

// One quadrilateral element filling a page: each half linear on its own
// triangle (corners 0, 1, 2 and 0, 2, 3), every pixel inside painted (the
// pixels along the diagonal too).
TEST(FieldRaster, AQuadrilateralIsTwoTrianglesWithNoGapBetween) {
    testing::PageFixture page(1, 1, 4.0, {}, 320, 240);
    // Bilinear, so that the split shows: x y over the square of side 4.
    page.field([](Point p) { return p.x * p.y; }, {0.0, 16.0}, 0.0);
    testing::Canvas canvas(320, 240);
    fill_field(canvas.cr(), page.scene(), page.step());
    const std::array<Point, 4> corners{page.page_at({0, 0}), page.page_at({4, 0}), page.page_at({4, 4}), page.page_at({0, 4})};
    const std::array<double, 4> places{0.0, 0.0, 1.0, 0.0};  // x y / 16 at the corners
    int checked = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const Point centre{x + 0.5, y + 0.5};
            // The outline's pixels are smoothed (by a line in the colours of its ends).
            const bool rim = centre.x < corners[0].x + 1.0 || centre.x > corners[1].x - 1.0 || centre.y > corners[0].y - 1.0 ||
                             centre.y < corners[2].y + 1.0;
            if (rim) continue;
            for (const auto& split : kElementTriangles) {
                const std::array<Point, 3> t{corners[static_cast<std::size_t>(split[0])], corners[static_cast<std::size_t>(split[1])],
                                             corners[static_cast<std::size_t>(split[2])]};
                const auto w = weights(t, centre);
                // On the diagonal: in either half, of the same colour.
                if (std::min({w[0], w[1], w[2]}) < -1e-9) continue;
                double place = 0.0;
                for (std::size_t k = 0; k < 3; ++k) place += w[k] * places[static_cast<std::size_t>(split[k])];
                expect_colour(canvas.pixel(x, y), place, x, y);
                ++checked;
                break;
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace korva
