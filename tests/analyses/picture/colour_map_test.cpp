// The colour map: its ends, clamping, and the property that makes it
// readable: lightness rises evenly-ish and never falls from low to high.
#include "analyses/picture/colour_map.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analyses/picture/picture_settings.h"

namespace korva {
namespace {

// Relative luminance of an sRGB colour.
double luminance(const Rgb& c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

void expect_colour(const Rgb& got, const Rgb& want) {
    EXPECT_NEAR(got.r, want.r, 1e-12);
    EXPECT_NEAR(got.g, want.g, 1e-12);
    EXPECT_NEAR(got.b, want.b, 1e-12);
}

TEST(ColourMap, EndsClampingAndStops) {
    const auto stops = value_colour_stops();
    ASSERT_GE(stops.size(), 2u);
    expect_colour(value_colour(0.0), stops.front());
    expect_colour(value_colour(1.0), stops.back());
    expect_colour(value_colour(-3.0), stops.front());
    expect_colour(value_colour(7.0), stops.back());
    expect_colour(value_colour(std::nan("")), stops.front());
    // Between two stops: halfway in each channel.
    const double step = 1.0 / static_cast<double>(stops.size() - 1);
    const Rgb half = value_colour(1.5 * step);
    expect_colour(half, {(stops[1].r + stops[2].r) / 2, (stops[1].g + stops[2].g) / 2, (stops[1].b + stops[2].b) / 2});
}

TEST(ColourMap, LightnessRisesFromLowToHigh) {
    double previous = -1.0;
    for (int i = 0; i <= 100; ++i) {
        const double now = luminance(value_colour(i / 100.0));
        EXPECT_GT(now, previous) << i;
        previous = now;
    }
    // Neither end is the background or the greys of what holds no value.
    for (const Rgb& grey : {kBackground, kInactive, kNoData}) {
        for (const double t : {0.0, 0.5, 1.0}) EXPECT_GT(std::fabs(value_colour(t).b - grey.b) + std::fabs(value_colour(t).r - grey.r), 0.05);
    }
}

TEST(ColourMap, MaterialsCycleThroughDistinctColours) {
    expect_colour(material_colour(1), material_colour(11));
    const Rgb one = material_colour(1);
    const Rgb two = material_colour(2);
    EXPECT_GT(std::fabs(one.r - two.r) + std::fabs(one.g - two.g) + std::fabs(one.b - two.b), 0.3);
    material_colour(-5);  // any number has a colour
}

TEST(PictureSettings, FieldsByName) {
    for (const char* name : {"total_head", "pressure_head", "speed", "material"}) {
        const std::optional<ResultField> field = field_named(name, kPictureFields);
        ASSERT_TRUE(field) << name;
        EXPECT_EQ(field_name(*field), name);
    }
    EXPECT_FALSE(field_named("head", kPictureFields));
    EXPECT_FALSE(field_named("Q", kPictureFields));
}

}  // namespace
}  // namespace korva
