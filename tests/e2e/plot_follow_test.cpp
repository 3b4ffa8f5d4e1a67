// `plot --follow` beside an analysis that still writes: a PNG shows the
// newest complete step and is replaced whole after each one; a PDF gains a
// page per arriving step. Checked by what the files show, read while the
// run goes on.
#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analyses/picture/colour_map.h"
#include "analyses/picture/picture_frame.h"
#include "result_file.h"
#include "support/child_run.h"
#include "support/run_program.h"
#include "support/terminal_child.h"
#include "support/pdf_pages.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
using testing::pdf_pages;
using testing::ChildRun;
using testing::eventually;
using testing::ScratchDir;

// One unit square; step k has the pressure head k at every node, so that
// with the scale fixed to 0..10 the whole square shows the colour of k / 10.
fixture::Model square() {
    fixture::Model m;
    m.title = "FOLLOWED PICTURE";
    m.coords = {{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}};
    m.elements = {{1, 2, 3, 4, 1}};
    return m;
}

std::string group_bytes(int k) {
    fixture::Step s;
    s.istep = k;
    s.time = 10.0 * k;
    for (int i = 0; i < 4; ++i) s.nodes.push_back({0, static_cast<double>(k), 0.0});
    s.velocity = {{0.0, 0.0}};
    fixture::RecordWriter w;
    fixture::encode_step(w, s);
    return w.take();
}

std::string file_with(int groups) {
    fixture::RecordWriter w;
    fixture::encode_mesh(w, square());
    std::string bytes = w.take();
    for (int k = 1; k <= groups; ++k) bytes += group_bytes(k);
    return bytes;
}

void append(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.flush().good());
}

std::vector<std::string> plot_args(const std::string& output) {
    return {"plot",   "run.res",  output,     "--follow", "--idle",     "120",  "--field", "pressure_head",
            "--range", "0:10",    "--size",   "400x400",  "--no-vectors", "--no-phreatic", "--interval", "100"};
}

// The colour at the square's centre, or nullopt while the file is not a
// whole PNG of 400 x 400 (it never should be one: it is renamed in whole).
struct Centre {
    bool whole = false;
    Rgb colour{};
};

Centre centre_of(const fs::path& png) {
    Centre centre;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(surface) == 400 &&
        cairo_image_surface_get_height(surface) == 400) {
        PictureSettings size;
        size.width = size.height = 400;
        const Point at = PictureFrame(Extent{{0.0, 0.0}, {1.0, 1.0}}, size).to_page({0.5, 0.5});
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            data + static_cast<int>(at.y) * cairo_image_surface_get_stride(surface));
        const std::uint32_t v = row[static_cast<int>(at.x)];
        centre.whole = true;
        centre.colour = {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
    }
    cairo_surface_destroy(surface);
    return centre;
}

bool near(const Rgb& a, const Rgb& b) {
    constexpr double tolerance = 4.0 / 255.0;
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// The newest step, whether --steps is left out or says `last`: at every
// moment the last step is the newest.
TEST(PlotFollow, PngShowsTheNewestCompleteStep) {
    // ThreadSanitizer holds a signal back until the thread passes one of its
    // own safe points; a follow waiting for the file to grow may not reach
    // one before the test gives up, so the runs ended by a signal are left
    // to the other builds.
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "signals are deferred under ThreadSanitizer";
#endif

    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "--steps last" : "no --steps");
        ScratchDir dir;
        dir.write("run.res", file_with(2));
        std::vector<std::string> args = plot_args("live.png");
        if (last) args.insert(args.end(), {"--steps", "last"});
        ChildRun run(dir.path(), args);
        const fs::path png = dir.path() / "live.png";
        for (int k = 2; k <= 4; ++k) {
            SCOPED_TRACE("step " + std::to_string(k));
            if (k > 2) append(dir.path() / "run.res", group_bytes(k));
            bool broken = false;
            EXPECT_TRUE(eventually([&] {
                if (!fs::exists(png)) return false;
                const Centre centre = centre_of(png);
                broken = broken || !centre.whole;
                return centre.whole && near(centre.colour, value_colour(k / 10.0));
            }));
            EXPECT_FALSE(broken) << "a reader saw a picture that was not whole";
        }
        run.send(SIGTERM);
        const testing::RunResult end = run.finish();
        EXPECT_EQ(end.status, 0) << end.err;
        EXPECT_NE(end.err.find("wrote 4 steps"), std::string::npos) << end.err;
        // One picture under the name given: no step folder, no temporary left.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"live.png", "run.res"}));
    }
}

TEST(PlotFollow, PdfGainsAPagePerArrivingStep) {
    // ThreadSanitizer holds a signal back until the thread passes one of its
    // own safe points; a follow waiting for the file to grow may not reach
    // one before the test gives up, so the runs ended by a signal are left
    // to the other builds.
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "signals are deferred under ThreadSanitizer";
#endif

    if (std::system("pdfinfo -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdfinfo (poppler-utils) not installed";
    ScratchDir dir;
    dir.write("run.res", file_with(1));
    ChildRun run(dir.path(), plot_args("live.pdf"));
    for (int k = 1; k <= 3; ++k) {
        if (k > 1) append(dir.path() / "run.res", group_bytes(k));
        EXPECT_TRUE(eventually([&] { return pdf_pages(dir.path() / "live.pdf") == k; })) << "step " << k;
    }
    run.send(SIGINT);
    EXPECT_EQ(run.finish().status, 0);
    EXPECT_EQ(pdf_pages(dir.path() / "live.pdf"), 3);
}

// A step that arrives while the PDF is not due to be drawn anew (it lacks
// less than its share) is in it all the same when a signal ends the
// following: the files hold every step the summary counts.
TEST(PlotFollow, PdfHoldsEveryStepReadWhenASignalEndsTheFollowing) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "signals are deferred under ThreadSanitizer";
#endif
    if (std::system("pdfinfo -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdfinfo (poppler-utils) not installed";
    ScratchDir dir;
    dir.write("run.res", file_with(8));
    testing::TerminalChild run(dir.path(), plot_args("live.pdf"), false);
    ASSERT_TRUE(run.shows("written 8"));
    ASSERT_TRUE(eventually([&] { return pdf_pages(dir.path() / "live.pdf") == 8; }));
    append(dir.path() / "run.res", group_bytes(9));
    ASSERT_TRUE(run.shows("written 9"));
    run.send(SIGTERM);
    const testing::RunResult r = run.finish();
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("wrote 9 steps"), std::string::npos) << r.err;
    EXPECT_EQ(pdf_pages(dir.path() / "live.pdf"), 9);
}

// A PDF holds the steps so far: which is the last is never known.
TEST(PlotFollow, LastStepOfAPdfCannotBeFollowed) {
    ScratchDir dir;
    dir.write("run.res", file_with(1));
    const testing::RunResult run = dir.run_args({"plot", "run.res", "p.pdf", "--follow", "--steps", "last"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--steps last cannot be followed"), std::string::npos) << run.err;
    EXPECT_FALSE(dir.exists("p.pdf"));
}

}  // namespace
}  // namespace korva
