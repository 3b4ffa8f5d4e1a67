// The picture's layout through the real binary: a width alone gives the
// height the model's shape asks for, the smallest page draws, and an
// --extent draws its part of the model at full size.
#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "analyses/picture/colour_map.h"
#include "analyses/picture/picture_frame.h"
#include "result_file.h"
#include "support/run_program.h"

namespace korva::testing {
namespace {

using Args = std::vector<std::string>;

// An 8 x 1 strip of unit squares over [0,8] x [0,1], total head = x
// (pressure head x - y).
std::string strip_file() {
    fixture::Model m;
    m.title = "STRIP";
    for (int j = 0; j <= 1; ++j) {
        for (int i = 0; i <= 8; ++i) m.coords.push_back({i, j});
    }
    for (int i = 0; i < 8; ++i) m.elements.push_back({i + 1, i + 2, i + 11, i + 10, 1});
    fixture::Step s;
    s.istep = 1;
    s.time = 720000.0;
    for (const auto& [x, y] : m.coords) s.nodes.push_back({0, x - y, 0.0});
    s.velocity.assign(m.elements.size(), {1.0, 0.0});
    return fixture::encode(m, {s});
}

struct Png {
    int width = 0;
    int height = 0;
    cairo_surface_t* surface = nullptr;
    explicit Png(const std::string& path) : surface(cairo_image_surface_create_from_png(path.c_str())) {
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return;
        width = cairo_image_surface_get_width(surface);
        height = cairo_image_surface_get_height(surface);
    }
    ~Png() { cairo_surface_destroy(surface); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    Rgb at(Point p) const {
        const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                                 static_cast<int>(p.y) * cairo_image_surface_get_stride(surface));
        const std::uint32_t v = row[static_cast<int>(p.x)];
        return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
    }
};

bool near(const Rgb& a, const Rgb& b) {
    constexpr double tolerance = 6.0 / 255.0;
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

PictureFrame frame_of(const Extent& model, int width, int height) {
    PictureSettings settings;
    settings.width = width;
    settings.height = height;
    return PictureFrame(model, settings);
}

const Args kFill = {"--no-vectors", "--no-phreatic", "--interval", "100", "-q"};

RunResult plot(const ScratchDir& dir, Args args) {
    args.insert(args.begin(), "plot");
    args.insert(args.end(), kFill.begin(), kFill.end());
    return dir.run_args(args);
}

// A width alone: a page no higher than the strip asks for, of that width,
// the strip across it.
TEST(PlotLayout, WidthAloneFitsTheModel) {
    ScratchDir dir;
    dir.write("r.res", strip_file());
    for (const int width : {320, 640, 1600}) {
        const std::string name = std::to_string(width).append(".png");
        const RunResult r = plot(dir, {"r.res", name, "--size", std::to_string(width)});
        ASSERT_EQ(r.status, 0) << r.err;
        const Png png((dir.path() / name).string());
        EXPECT_EQ(png.width, width);
        // An 8:1 strip: far lower than wide, but never below the smallest page.
        EXPECT_GE(png.height, kSmallestHeight);
        EXPECT_LT(png.height, width * 2 / 3 + kSmallestHeight / 2) << width;
        const PictureFrame frame = frame_of({{0, 0}, {8, 1}}, width, 0);
        ASSERT_EQ(png.height, static_cast<int>(frame.height()));
        for (const double x : {1.0, 4.0, 7.0}) EXPECT_TRUE(near(png.at(frame.to_page({x, 0.5})), value_colour(x / 8.0))) << x;
    }
}

// Without --size: 1200 wide, the height from the model, as the frame
// lays out a width alone.
TEST(PlotLayout, DefaultSizeFitsTheModel) {
    ScratchDir dir;
    dir.write("r.res", strip_file());
    ASSERT_EQ(plot(dir, {"r.res", "d.png"}).status, 0);
    const Png png((dir.path() / "d.png").string());
    EXPECT_EQ(png.width, 1200);
    EXPECT_EQ(png.height, static_cast<int>(frame_of({{0, 0}, {8, 1}}, 1200, 0).height()));
    EXPECT_LT(png.height, 800);
}

// --extent: that part at full size, the rest of the model cut off.
TEST(PlotLayout, ExtentDrawsItsPartAtFullSize) {
    ScratchDir dir;
    dir.write("r.res", strip_file());
    const RunResult r = plot(dir, {"r.res", "e.png", "--size", "800x500", "--extent", "2:4,0:1", "--range", "0:8"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Png png((dir.path() / "e.png").string());
    const PictureFrame frame = frame_of({{2, 0}, {4, 1}}, 800, 500);
    // Total head x: the map's colour at x / 8.
    for (const double x : {2.2, 3.0, 3.8}) EXPECT_TRUE(near(png.at(frame.to_page({x, 0.5})), value_colour(x / 8.0))) << x;
    // Beside the box, where the model goes on, the page's background.
    const Point past = frame.to_page({4.0, 0.5});
    EXPECT_TRUE(near(png.at({past.x + 3.0, past.y}), kBackground));
}

}  // namespace
}  // namespace korva::testing
