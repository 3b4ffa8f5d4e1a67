// `korvaconv plot` on numbers that would make the drawing unbounded: an
// interval that gives thousands of lines is refused with the smallest one
// allowed; a range below the smallest normal number or values too large for
// their spread are drawn in one colour, without lines, with a warning. And
// the options that do not apply to materials, and one line for a full disk.
#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "analyses/picture/colour_map.h"
#include "analyses/picture/picture_frame.h"
#include "result_file.h"
#include "support/child_run.h"
#include "support/run_program.h"

namespace korva::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Two unit squares side by side over [0,2] x [0,1]; the pressure head at a
// node is `head(x)`, the total head `head(x) + y`.
template <class Head>
std::string two_squares(Head head) {
    fixture::Model m;
    m.title = "BOUNDS";
    m.coords = {{0.0, 0.0}, {1.0, 0.0}, {2.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}, {2.0, 1.0}};
    m.elements = {{1, 2, 5, 4, 1}, {2, 3, 6, 5, 1}};
    fixture::Step s;
    s.istep = 1;
    s.time = 1.0;
    for (const auto& [x, y] : m.coords) s.nodes.push_back({0, head(x), 0.0});
    s.velocity = {{0.0, 0.0}, {0.0, 0.0}};
    return fixture::encode(m, {s});
}

std::vector<std::string> listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != ".answers" && name != ".stdout" && name != ".stderr") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The colours at a quarter and at three quarters of the model's width.
struct TwoColours {
    bool read = false;
    Rgb left{};
    Rgb right{};
};

TwoColours colours_of(const fs::path& png) {
    TwoColours seen;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        PictureSettings size;
        size.width = cairo_image_surface_get_width(surface);
        size.height = cairo_image_surface_get_height(surface);
        const PictureFrame frame(Extent{{0.0, 0.0}, {2.0, 1.0}}, size);
        auto colour = [&](Point model) {
            const Point at = frame.to_page(model);
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                cairo_image_surface_get_data(surface) + static_cast<int>(at.y) * cairo_image_surface_get_stride(surface));
            const std::uint32_t v = row[static_cast<int>(at.x)];
            return Rgb{((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
        };
        seen = {true, colour({0.5, 0.5}), colour({1.5, 0.5})};
    }
    cairo_surface_destroy(surface);
    return seen;
}

bool near(const Rgb& a, const Rgb& b) {
    constexpr double tolerance = 4.0 / 255.0;
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

const Args kFill = {"--size", "600x400", "--no-vectors", "--no-phreatic", "-q"};

Args plot_args(Args args) {
    args.insert(args.begin(), "plot");
    args.insert(args.end(), kFill.begin(), kFill.end());
    return args;
}

// Total head x + y from 0 to 3 (pressure head x).
std::string sloped() {
    return two_squares([](double x) { return x; });
}

// Refused with status 2 and one line naming the smallest interval allowed,
// at once however small, before the picture exists: with --range before
// the file is read, else once its range is known.
TEST(PlotBounds, IntervalsThatGiveTooManyLinesAreRefused) {
    struct Case {
        Args args;
        std::string line;
    };
    const Case cases[] = {
        {{"r.res", "a.png", "--interval", "0.001"},
         "korvaconv: too many contour lines: --interval 0.001 (3001 from 0 to 3; the smallest interval allowed there is "
         "0.0101)\n"},
        {{"r.res", "a.pdf", "--interval", "1e-300", "--steps", "all"},
         "korvaconv: too many contour lines: --interval 1e-300 (3e+300 from 0 to 3; the smallest interval "
         "allowed there is 0.0101)\n"},
        {{"r.res", "a.png", "--interval", "0.001", "--range", "0:10"},
         "korvaconv: too many contour lines: --interval 0.001 (10001 from 0 to 10; the smallest interval allowed there "
         "is 0.0335)\n"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        dir.write("r.res", sloped());
        const RunResult r = dir.run_args(plot_args(c.args));
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.err, c.line);
        EXPECT_EQ(listing(dir.path()), Args{"r.res"});
    }
    // The smallest allowed is allowed.
    ScratchDir dir;
    dir.write("r.res", sloped());
    const RunResult r = dir.run_args(plot_args({"r.res", "a.png", "--interval", "0.0101"}));
    EXPECT_EQ(r.status, 0) << r.err;
}

// A range round steps cannot divide: the whole field in the map's middle
// colour, no line, one warning naming the range; status 0.
TEST(PlotBounds, RangesRoundStepsCannotDivideAreOneColour) {
    struct Case {
        const char* what;
        double (*head)(double x);
        Args more;
        std::string warning;
    };
    const Case cases[] = {
        {"subnormal pressure heads", [](double x) { return x * 5e-323; }, {"--field", "pressure_head"},
         "korvaconv: warning: the pressure_head range 0 to 1e-322 cannot be divided into round steps: one colour, no "
         "contour lines\n"},
        {"a subnormal --range", [](double x) { return x; }, {"--range", "0:1e-322"},
         "korvaconv: warning: the total_head range 0 to 1e-322 cannot be divided into round steps: one colour, no "
         "contour lines\n"},
        {"heads of 1e17", [](double x) { return 1e17 + 16.0 * x; }, {},
         "korvaconv: warning: the total_head range 100000000000000000 to 100000000000000032 cannot be divided into "
         "round steps: one colour, no contour lines\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        dir.write("r.res", two_squares(c.head));
        Args args = {"r.res", "a.png"};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const RunResult r = run_child(dir.path(), plot_args(args));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, c.warning);
        const TwoColours seen = colours_of(dir.path() / "a.png");
        ASSERT_TRUE(seen.read);
        EXPECT_TRUE(near(seen.left, value_colour(0.5)));
        EXPECT_TRUE(near(seen.right, value_colour(0.5)));
    }
}

// 65 lines every 16 over heads of 1e17: few enough, but the multiples of 16
// there are past counting one by one. No lines, and a warning that says so.
TEST(PlotBounds, AnIntervalTooFineForValuesThisLargeIsWarnedOf) {
    ScratchDir dir;
    dir.write("r.res", two_squares([](double x) { return 1e17 + 512.0 * x; }));
    const RunResult r =
        run_child(dir.path(), plot_args({"r.res", "a.png", "--field", "pressure_head", "--interval", "16"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "korvaconv: warning: the pressure_head range 100000000000000000 to 100000000000001024 is too large for "
              "contour lines every 16 to be told apart: no contour lines\n");
}

// Materials have no scale: the options of one are refused, not ignored.
TEST(PlotBounds, ScaleOptionsWithMaterialsAreAUsageError) {
    const std::pair<Args, std::string> kRefusals[] = {
        {{"--range", "0:1"},
         "korvaconv: --range applies to total_head, pressure_head, speed and gradient only: --field material "
         "(materials have no scale)\n"},
        {{"--interval", "0.5"},
         "korvaconv: --interval applies to total_head, pressure_head and speed only: --field material "
         "(materials have no scale and no contour lines)\n"},
    };
    for (const auto& [more, line] : kRefusals) {
        ScratchDir dir;
        dir.write("r.res", sloped());
        Args args = {"r.res", "m.png", "--field", "material"};
        args.insert(args.end(), more.begin(), more.end());
        const RunResult r = dir.run_args(plot_args(args));
        EXPECT_EQ(r.status, 2) << more[0];
        EXPECT_EQ(r.err, line);
        EXPECT_EQ(listing(dir.path()), Args{"r.res"});
    }
}

// A PNG on a full disk: one line, the file system's own words, no litter.
TEST(PlotBounds, FullDiskIsOneLine) {
    ScratchDir dir;
    dir.write("r.res", sloped());
    const RunResult r = run_child(dir.path(), plot_args({"r.res", "f.png"}), with_fault_shim({"KORVA_TEST_FAIL_WRITE=*/.f.png.korvaconv-*"}));
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    EXPECT_EQ(listing(dir.path()), Args{"r.res"});
}

}  // namespace
}  // namespace korva::testing
