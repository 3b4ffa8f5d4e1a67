// `korvaconv plot` through the real binary, checked by what the pictures
// show: their size, the colour at places where the field is known, the
// phreatic line where the pressure head changes sign, the grey of elements
// outside the flow region, the pages of a PDF, the files of a series, and
// the statuses and messages of what a user gets wrong.
#include <cairo/cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analyses/picture/colour_map.h"
#include "analyses/picture/picture_frame.h"
#include "result_file.h"
#include "support/run_program.h"
#include "support/pdf_pages.h"

namespace korva::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// ---- Fixtures ---------------------------------------------------------------

// A 4 x 2 grid of unit squares over [0,4] x [0,2], nodes row by row; the
// element at the top right corner is outside the flow region (MAT 0).
fixture::Model grid_model() {
    fixture::Model m;
    m.title = "PLOT TEST";
    for (int j = 0; j <= 2; ++j) {
        for (int i = 0; i <= 4; ++i) m.coords.push_back({i, j});
    }
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 4; ++i) {
            const int a = j * 5 + i + 1;
            m.elements.push_back({a, a + 1, a + 6, a + 5, (i == 3 && j == 1) ? 0 : 1});
        }
    }
    return m;
}

// Step k with the pressure head given as a function of the node's place.
template <class Head>
fixture::Step grid_step(const fixture::Model& m, int k, Head pressure_head) {
    fixture::Step s;
    s.istep = k;
    s.time = 100.0 * k;
    for (const auto& [x, y] : m.coords) s.nodes.push_back({0, pressure_head(x, y), 0.0});
    s.velocity.assign(m.elements.size(), {1.0, 0.0});
    return s;
}

// Total head = x: P = x - y.
std::string linear_head_file(int steps = 1) {
    const fixture::Model m = grid_model();
    std::vector<fixture::Step> list;
    for (int k = 1; k <= steps; ++k) list.push_back(grid_step(m, k, [](double x, double y) { return x - y; }));
    return fixture::encode(m, list);
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row

    Rgb at(Point p) const {
        const auto x = static_cast<int>(std::floor(p.x));
        const auto y = static_cast<int>(std::floor(p.y));
        const std::uint32_t v = pixels.at(static_cast<std::size_t>(y * width + x));
        return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
    }
};

Picture read_png(const fs::path& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    Picture picture;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        picture.width = cairo_image_surface_get_width(surface);
        picture.height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < picture.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(row[x] & 0xFFFFFF);
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}

::testing::AssertionResult near_colour(const Rgb& got, const Rgb& want, double tolerance = 4.0 / 255.0) {
    if (std::fabs(got.r - want.r) <= tolerance && std::fabs(got.g - want.g) <= tolerance &&
        std::fabs(got.b - want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << got.r * 255 << ", " << got.g * 255 << ", " << got.b * 255
                                         << "), want (" << want.r * 255 << ", " << want.g * 255 << ", " << want.b * 255 << ")";
}

// Where a model point lands in a picture of that size.
PictureFrame frame_of(const Extent& model, int width, int height) {
    PictureSettings settings;
    settings.width = width;
    settings.height = height;
    return PictureFrame(model, settings);
}
PictureFrame grid_frame(int width, int height) { return frame_of(Extent{{0.0, 0.0}, {4.0, 2.0}}, width, height); }

// The pixel half a pixel down and left of a node: (3, 1) is also the corner
// of the grey element above it, and the pixel a node falls in may be
// shared with that element.
Point below_left_of(const PictureFrame& frame, Point node) {
    const Point at = frame.to_page(node);
    return {at.x - 0.5, at.y + 0.5};
}

RunResult plot(const ScratchDir& dir, Args args) {
    args.insert(args.begin(), "plot");
    return dir.run_args(args);
}

std::vector<std::string> listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // The run's own standard streams, kept by run_args.
        if (name != ".answers" && name != ".stdout" && name != ".stderr") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The fill alone, 800 x 500: no arrows, no phreatic line and no contour
// line in the grid's range, so that every pixel inside shows the colour.
RunResult plot_fill(const ScratchDir& dir, const std::string& output, const Args& more = {}) {
    Args args = {"r.res", output, "--size", "800x500", "--no-vectors", "--no-phreatic", "--interval", "100", "-q"};
    args.insert(args.end(), more.begin(), more.end());
    return plot(dir, args);
}

// ---- What the picture shows -------------------------------------------------

// Total head = x from 0 to 4: at every interior node the colour is the map's
// at x / 4; the element outside the flow region is grey, outside the mesh
// is background.
TEST(PlotCommand, ColoursFollowTheField) {
    ScratchDir dir;
    dir.write("r.res", linear_head_file());
    const RunResult r = plot_fill(dir, "h.png");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const Picture picture = read_png(dir.path() / "h.png");
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 500);
    const PictureFrame frame = grid_frame(800, 500);
    for (const double x : {1.0, 2.0, 3.0}) {
        EXPECT_TRUE(near_colour(picture.at(below_left_of(frame, {x, 1.0})), value_colour(x / 4.0))) << "node at x " << x;
    }
    // Inside elements, near their corners.
    EXPECT_TRUE(near_colour(picture.at(frame.to_page({0.02, 0.02})), value_colour(0.005), 6.0 / 255.0));
    EXPECT_TRUE(near_colour(picture.at(frame.to_page({3.98, 0.02})), value_colour(0.995), 6.0 / 255.0));
    EXPECT_TRUE(near_colour(picture.at(frame.to_page({3.5, 1.5})), kInactive));
    EXPECT_TRUE(near_colour(picture.at({5.0, 5.0}), kBackground));
}

// P = x - 2.5: the pressure head changes sign at x = 2.5, where the
// phreatic line's white core runs; a pixel off it shows the field.
TEST(PlotCommand, PhreaticLineWherePressureHeadChangesSign) {
    ScratchDir dir;
    const fixture::Model m = grid_model();
    dir.write("r.res", fixture::encode(m, {grid_step(m, 1, [](double x, double) { return x - 2.5; })}));
    ASSERT_EQ(plot(dir, {"r.res", "p.png", "--size", "800x500", "--no-vectors", "--interval", "100", "-q"}).status, 0);
    const Picture picture = read_png(dir.path() / "p.png");
    const PictureFrame frame = grid_frame(800, 500);
    for (const double y : {0.3, 0.9, 1.6}) {
        const Point on = frame.to_page({2.5, y});
        EXPECT_TRUE(near_colour(picture.at({on.x, on.y}), {1.0, 1.0, 1.0}, 0.1)) << "on the line at y " << y;
        for (const double dx : {-0.2, 0.2}) {
            const Rgb off = picture.at(frame.to_page({2.5 + dx, y}));
            EXPECT_FALSE(near_colour(off, {1.0, 1.0, 1.0}, 0.1)) << "beside it at y " << y;
        }
    }
    // Without it, the same place shows the field.
    ASSERT_EQ(plot_fill(dir, "q.png").status, 0);
    const Picture plain = read_png(dir.path() / "q.png");
    EXPECT_FALSE(near_colour(plain.at(frame.to_page({2.5, 0.9})), {1.0, 1.0, 1.0}, 0.1));
}

// Meshes a micrometre or a thousand kilometres across, far from the
// origin: the same picture, the same colours at the nodes.
TEST(PlotCommand, TinyAndHugeMeshesDrawTheSame) {
    for (const double scale : {1e-6, 1e6}) {
        ScratchDir dir;
        fixture::Model m = grid_model();
        const fixture::Step step = grid_step(m, 1, [](double x, double y) { return x - y; });
        for (auto& [x, y] : m.coords) x = 5e6 + x * scale, y = y * scale;
        dir.write("r.res", fixture::encode(m, {step}));
        const RunResult r = plot_fill(dir, "s.png", {"--field", "pressure_head"});
        ASSERT_EQ(r.status, 0) << r.err;
        const Picture picture = read_png(dir.path() / "s.png");
        const PictureFrame frame = frame_of(Extent{{5e6, 0.0}, {5e6 + 4.0 * scale, 2.0 * scale}}, 800, 500);
        // P = x - y from -2 to 4 at the grid's own places (the contour of 0
        // runs through the nodes where x = y).
        for (const Point node : {Point{2.0, 1.0}, Point{3.0, 1.0}}) {
            const Point at = below_left_of(frame, {5e6 + node.x * scale, node.y * scale});
            EXPECT_TRUE(near_colour(picture.at(at), value_colour((node.x - node.y + 2.0) / 6.0)))
                << scale << " at x " << node.x;
        }
    }
}

// A field of one value: one colour (the map's middle), no line, no failure.
TEST(PlotCommand, ConstantFieldIsOneColour) {
    ScratchDir dir;
    const fixture::Model m = grid_model();
    dir.write("r.res", fixture::encode(m, {grid_step(m, 1, [](double, double y) { return 3.0 - y; })}));
    const RunResult r = plot(dir, {"r.res", "c.png", "--size", "600x400", "--no-vectors", "--no-phreatic", "-q"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Picture picture = read_png(dir.path() / "c.png");
    const PictureFrame frame = grid_frame(600, 400);
    for (const Point p : {Point{0.5, 0.5}, Point{2.0, 1.0}, Point{3.5, 0.5}}) {
        EXPECT_TRUE(near_colour(picture.at(frame.to_page(p)), value_colour(0.5))) << p.x << "," << p.y;
    }
}

// --range fixes the scale: with 0:8 the head of 2 at x = 2 is a quarter up.
TEST(PlotCommand, RangeSetsTheScale) {
    ScratchDir dir;
    dir.write("r.res", linear_head_file());
    ASSERT_EQ(plot_fill(dir, "r.png", {"--range", "0:8"}).status, 0);
    const Picture picture = read_png(dir.path() / "r.png");
    EXPECT_TRUE(near_colour(picture.at(grid_frame(800, 500).to_page({2.0, 1.0})), value_colour(0.25)));
}

// --field material: the material's flat colour; the inactive element grey.
// (No contour lines there: --interval is refused with materials.)
TEST(PlotCommand, MaterialsInFlatColours) {
    ScratchDir dir;
    dir.write("r.res", linear_head_file());
    ASSERT_EQ(plot(dir, {"r.res", "m.png", "--size", "800x500", "--no-vectors", "--no-phreatic", "-q", "--field", "material"})
                  .status,
              0);
    const Picture picture = read_png(dir.path() / "m.png");
    const PictureFrame frame = grid_frame(800, 500);
    EXPECT_TRUE(near_colour(picture.at(frame.to_page({0.5, 0.5})), material_colour(1)));
    EXPECT_TRUE(near_colour(picture.at(frame.to_page({3.5, 1.5})), kInactive));
}

// Total head x² at the nodes: in the column of elements from x = i to i + 1
// the bilinear head is linear in x, of gradient 2i + 1 (1, 3, 5, 7). Drawn
// flat per element on the scale 1 to 7, each element is the map's colour at
// i / 3 from edge to edge; no contour lines, so --interval is refused.
TEST(PlotCommand, GradientFlatPerElement) {
    ScratchDir dir;
    const fixture::Model m = grid_model();
    dir.write("r.res", fixture::encode(m, {grid_step(m, 1, [](double x, double y) { return x * x - y; })}));
    const RunResult r = plot(dir, {"r.res", "g.png", "--size", "800x500", "--no-vectors", "--no-phreatic", "-q", "--field", "gradient"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Picture picture = read_png(dir.path() / "g.png");
    const PictureFrame frame = grid_frame(800, 500);
    for (int i = 0; i < 4; ++i) {
        for (const double dx : {0.08, 0.5, 0.92}) {
            EXPECT_TRUE(near_colour(picture.at(frame.to_page({i + dx, 0.5})), value_colour(i / 3.0))) << "column " << i << " at " << dx;
        }
    }
    const RunResult lines = plot(dir, {"r.res", "h.png", "--field", "gradient", "--interval", "1"});
    EXPECT_EQ(lines.status, 2);
    EXPECT_NE(lines.err.find("--interval applies to total_head, pressure_head and speed only"), std::string::npos) << lines.err;
}

// A node whose pressure head is not a number: its elements are "no data"
// grey, and a warning counts it.
TEST(PlotCommand, NotANumberIsNoDataWithAWarning) {
    ScratchDir dir;
    const fixture::Model m = grid_model();
    // Node 1 at the bottom left corner.
    dir.write("r.res", fixture::encode(m, {grid_step(m, 1, [](double x, double y) {
                  return x == 0.0 && y == 0.0 ? std::nan("") : x - y;
              })}));
    const RunResult r = plot_fill(dir, "n.png");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "korvaconv: warning: 1 nodal values are not numbers or infinite and are drawn as no data\n");
    const Picture picture = read_png(dir.path() / "n.png");
    const PictureFrame frame = grid_frame(800, 500);
    EXPECT_TRUE(near_colour(picture.at(frame.to_page({0.5, 0.5})), kNoData));
    EXPECT_TRUE(near_colour(picture.at(frame.to_page({2.0, 1.0})), value_colour(2.0 / 4.0), 6.0 / 255.0));
}

// An active element with a corner that names no node is left out (and
// counted); one of no area is skipped; the others are drawn as before.
TEST(PlotCommand, ElementsThatCannotBeDrawn) {
    ScratchDir dir;
    fixture::Model m = grid_model();
    m.elements[0].n3 = 99;                                      // bottom left: no node 99
    m.elements[1] = {2, 3, 3, 3, 1};                            // next to it: no area
    dir.write("r.res", fixture::encode(m, {grid_step(m, 1, [](double x, double y) { return x - y; })}));
    const RunResult r = plot_fill(dir, "e.png");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "korvaconv: warning: 1 active element names a node outside the mesh and is left out of the grid\n");
    const Picture picture = read_png(dir.path() / "e.png");
    const PictureFrame frame = grid_frame(800, 500);
    EXPECT_TRUE(near_colour(picture.at(frame.to_page({0.5, 0.5})), kBackground));
    EXPECT_TRUE(near_colour(picture.at(frame.to_page({1.5, 0.5})), kBackground));
    EXPECT_TRUE(near_colour(picture.at(below_left_of(frame, {3.0, 1.0})), value_colour(3.0 / 4.0)));
}

TEST(PlotCommand, AllElementsInactiveGiveTheOutlineAndAWarning) {
    ScratchDir dir;
    fixture::Model m = grid_model();
    for (auto& element : m.elements) element.mat = 0;
    dir.write("r.res", fixture::encode(m, {grid_step(m, 1, [](double x, double y) { return x - y; })}));
    const RunResult r = plot(dir, {"r.res", "o.png", "--size", "800x500", "-q"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "korvaconv: warning: no active element to colour: the picture shows the outline only\n");
    EXPECT_TRUE(near_colour(read_png(dir.path() / "o.png").at(grid_frame(800, 500).to_page({1.5, 0.5})), kInactive));
}

// ---- Several steps ----------------------------------------------------------

TEST(PlotCommand, PdfHasOnePagePerStep) {
    ScratchDir dir;
    dir.write("r.res", linear_head_file(3));
    const RunResult r = plot(dir, {"r.res", "all.pdf", "--steps", "all"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("wrote 3 steps (1-3;"), std::string::npos) << r.err;
    EXPECT_EQ(listing(dir.path()), (std::vector<std::string>{"all.pdf", "r.res"}));
    const int pages = pdf_pages(dir.path() / "all.pdf");
    if (pages < 0) GTEST_SKIP() << "pdfinfo (poppler-utils) not installed";
    EXPECT_EQ(pages, 3);
}

// PNG and SVG: one file per step in the folder named after the stem, in
// drawing order; nothing under OUTPUT's own name.
TEST(PlotCommand, PngAndSvgSeriesInTheStemsFolder) {
    for (const std::string extension : {".png", ".svg"}) {
        ScratchDir dir;
        dir.write("r.res", linear_head_file(3));
        const RunResult r = plot(dir, {"r.res", "run" + extension, "--steps", "1,3"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.rfind("korvaconv: wrote 2 steps (1, 3; TIME 100 to 300) of r.res to run/ (", 0), 0u) << r.err;
        EXPECT_EQ(listing(dir.path()), (std::vector<std::string>{"r.res", "run", "run/run_000001" + extension,
                                                                 "run/run_000002" + extension}));
    }
}

// The same product through convert: every step unless told, the product
// from the extension or from --to.
TEST(PlotCommand, ConvertDrawsPicturesToo) {
    ScratchDir dir;
    dir.write("r.res", linear_head_file(3));
    ASSERT_EQ(dir.run_args({"convert", "r.res", "c.pdf", "-q"}).status, 0);
    ASSERT_EQ(dir.run_args({"convert", "r.res", "d.png", "--to", "picture", "--steps", "2", "-q"}).status, 0);
    EXPECT_EQ(listing(dir.path()), (std::vector<std::string>{"c.pdf", "d.png", "r.res"}));
    EXPECT_EQ(read_png(dir.path() / "d.png").width, 1200);
    const int pages = pdf_pages(dir.path() / "c.pdf");
    if (pages < 0) GTEST_SKIP() << "pdfinfo (poppler-utils) not installed";
    EXPECT_EQ(pages, 3);
}

TEST(PlotCommand, SvgParsesAsXml) {
    ScratchDir dir;
    dir.write("r.res", linear_head_file());
    ASSERT_EQ(plot(dir, {"r.res", "s.svg", "--mesh", "-q"}).status, 0);
    const std::string check = "/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as E; "
                              "sys.exit(0 if E.parse(sys.argv[1]).getroot().tag.endswith(\"svg\") else 1)' '" +
                              (dir.path() / "s.svg").string() + "'";
    EXPECT_EQ(std::system(check.c_str()), 0);
}

// ---- What a user gets wrong -------------------------------------------------

// Each refused with status 2 and one line naming the fault, before anything
// is written: the folder holds the result file alone afterwards.
TEST(PlotCommand, BadArgumentsAreStatus2AndLeaveNothing) {
    struct Case {
        Args args;
        const char* named;
    };
    const Case cases[] = {
        {{"r.res", "out.jpg"}, "cannot tell the picture format from the output name: out.jpg (.png, .svg or .pdf)"},
        {{"r.res", "out.png", "--range", "3:1"}, "bad --range: 3:1"},
        {{"r.res", "out.png", "--range", "x"}, "bad --range: x"},
        {{"r.res", "out.png", "--size", "0x0"}, "bad --size: 0x0"},
        {{"r.res", "out.png", "--size", "100000x100000"}, "bad --size: 100000x100000"},
        // Below the smallest page that holds every label.
        {{"r.res", "out.png", "--size", "319x240"}, "bad --size: 319x240"},
        {{"r.res", "out.png", "--size", "320x239"}, "bad --size: 320x239"},
        {{"r.res", "out.png", "--size", "300"}, "bad --size: 300"},
        {{"r.res", "out.png", "--size", "320x"}, "bad --size: 320x"},
        {{"r.res", "missing/out.png"}, "output folder not found: missing"},
        {{"r.res", "out.png", "--field", "head"}, "--field: head not in"},
        {{"r.res", "out.png", "--interval", "0"}, "--interval"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        dir.write("r.res", linear_head_file());
        const RunResult r = plot(dir, c.args);
        EXPECT_EQ(r.status, 2) << c.named;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"r.res"}) << c.named;
    }
}

// A result file that carries a picture's name is never drawn over.
TEST(PlotCommand, TheResultFileIsNeverTheOutput) {
    ScratchDir dir;
    dir.write("r.png", linear_head_file());
    const RunResult r = plot(dir, {"r.png", "./r.png"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "korvaconv: output file is the result file: ./r.png\n");
    EXPECT_TRUE(dir.read("r.png") == linear_head_file());
    EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"r.png"});
}

TEST(PlotCommand, NoStepMatchedIsStatus3AndNoPicture) {
    ScratchDir dir;
    dir.write("r.res", linear_head_file(2));
    const RunResult r = plot(dir, {"r.res", "x.png", "--steps", "7"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"r.res"});
}

// A cut file: the complete steps are drawn, then status 4.
TEST(PlotCommand, CutFileDrawsTheCompleteStepsAndEndsWith4) {
    ScratchDir dir;
    std::string bytes = linear_head_file(3);
    bytes.resize(bytes.size() - 10);
    dir.write("r.res", bytes);
    const RunResult r = plot(dir, {"r.res", "c.pdf", "--steps", "all", "-q"});
    EXPECT_EQ(r.status, 4) << r.err;
    EXPECT_TRUE(dir.exists("c.pdf"));
}

TEST(PlotCommand, ReadOnlyFolderIsOneLineAndStatus2) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    ScratchDir dir;
    dir.write("r.res", linear_head_file());
    fs::create_directory(dir.path() / "ro");
    fs::permissions(dir.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    const RunResult r = plot(dir, {"r.res", "ro/x.png", "-q"});
    fs::permissions(dir.path() / "ro", fs::perms::owner_all);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(fs::is_empty(dir.path() / "ro"));
}

}  // namespace
}  // namespace korva::testing
