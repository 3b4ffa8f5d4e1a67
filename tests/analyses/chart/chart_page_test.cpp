// Charts drawn in process: a known line through the pixels its values
// give on the plot box, gaps where values are missing, every label inside
// the page and clear of the others over charts of many shapes, and the
// pages of a PDF.
#include "analyses/chart/chart.h"

#include <gtest/gtest.h>

#include <cairo/cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "analyses/drawing/page_format.h"
#include "support/run_program.h"
#include "support/pdf_pages.h"

namespace korva {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

struct Page {
    Surface surface{nullptr, cairo_surface_destroy};
    ChartWork work;
    double width = 0.0;
    double height = 0.0;
};

Page drawn(const Chart& chart, std::int32_t width) {
    Page page;
    page.width = width;
    page.height = chart_page_height(chart, chart.panels.size());
    page.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, static_cast<int>(page.height)));
    cairo_t* cr = cairo_create(page.surface.get());
    draw_chart_page(cr, chart, 0, chart.panels.size(), page.width, page.height, page.work);
    cairo_destroy(cr);
    cairo_surface_flush(page.surface.get());
    return page;
}

// Series 0 is drawn in 0x1f77b4: far more blue than red, unlike the white
// page, the grey grid and the black text.
bool first_series_colour(const Page& page, int x, int y) {
    cairo_surface_t* s = page.surface.get();
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s)) return false;
    const unsigned char* row = cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
    std::uint32_t word;
    std::memcpy(&word, row + 4 * x, sizeof word);
    const int red = static_cast<int>(word >> 16 & 0xff), blue = static_cast<int>(word & 0xff);
    return blue - red > 60;
}

bool near_first_series(const Page& page, double x, double y) {
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (first_series_colour(page, static_cast<int>(std::floor(x)) + dx, static_cast<int>(std::floor(y)) + dy)) return true;
        }
    }
    return false;
}

// h = 2t + 1 over t = 0..100, every second.
struct Linear {
    std::vector<double> t, h;
    Linear() {
        for (int i = 0; i <= 100; ++i) {
            t.push_back(i);
            h.push_back(2.0 * i + 1.0);
        }
    }
};

Chart one_panel(const std::vector<double>& x, const std::vector<double>& y) {
    Chart chart;
    chart.title = "A LINEAR HISTORY";
    chart.x_title = "t (s)";
    chart.panels.push_back({"head (m)", {{"P1", x, y}}});
    return chart;
}

TEST(ChartPage, DrawsAKnownLineThroughTheExpectedPixels) {
    const Linear line;
    const Page page = drawn(one_panel(line.t, line.h), 800);
    ASSERT_EQ(page.work.frames.size(), 1u);
    const ChartFrame& frame = page.work.frames[0];
    for (const double t : {3.0, 25.0, 50.0, 75.0, 97.0}) {
        SCOPED_TRACE(t);
        const double x = frame.page_x(t), y = frame.page_y(2.0 * t + 1.0);
        EXPECT_TRUE(frame.plot.left < x && x < frame.plot.right() && frame.plot.top < y && y < frame.plot.bottom());
        EXPECT_TRUE(near_first_series(page, x, y));
        EXPECT_FALSE(near_first_series(page, x, y - 12.0));
        EXPECT_FALSE(near_first_series(page, x, y + 12.0));
    }
    // The axes cover the data on round ticks: 1, 2, 2.5, 3, 4 or 5 times a
    // power of ten apart, on their multiples.
    for (const AxisTicks& ticks : {frame.x, frame.y}) {
        EXPECT_GT(ticks.step, 0.0);
        const double power = std::pow(10.0, std::floor(std::log10(ticks.step)));
        const double mantissa = ticks.step / power;
        bool round = false;
        for (const double nice : {1.0, 2.0, 2.5, 3.0, 4.0, 5.0}) round = round || std::fabs(mantissa - nice) < 1e-9;
        EXPECT_TRUE(round) << ticks.step;
        const double index = ticks.first / ticks.step;
        EXPECT_NEAR(index, std::round(index), 1e-9);
    }
    EXPECT_LE(frame.x.low, 0.0);
    EXPECT_GE(frame.x.high, 100.0);
    EXPECT_LE(frame.y.low, 1.0);
    EXPECT_GE(frame.y.high, 201.0);
}

// The x values shown times the factor: seconds on an axis of minutes.
TEST(ChartPage, ShowsTheXValuesTimesTheFactor) {
    const Linear line;
    Chart chart = one_panel(line.t, line.h);
    chart.x_factor = 1.0 / 60.0;
    const Page page = drawn(chart, 800);
    const ChartFrame& frame = page.work.frames[0];
    EXPECT_LE(frame.x.low, 0.0);
    EXPECT_GE(frame.x.high, 100.0 / 60.0);
    EXPECT_LT(frame.x.high, 3.0);
    EXPECT_TRUE(near_first_series(page, frame.page_x(50.0), frame.page_y(101.0)));
}

// Values that are not numbers leave a gap: no line between t = 40 and 60.
TEST(ChartPage, LeavesAGapWhereValuesAreMissing) {
    Linear line;
    for (int i = 41; i < 60; ++i) line.h[static_cast<std::size_t>(i)] = NAN;
    const Page page = drawn(one_panel(line.t, line.h), 800);
    const ChartFrame& frame = page.work.frames[0];
    EXPECT_FALSE(near_first_series(page, frame.page_x(50.0), frame.page_y(101.0)));
    EXPECT_TRUE(near_first_series(page, frame.page_x(30.0), frame.page_y(61.0)));
    EXPECT_TRUE(near_first_series(page, frame.page_x(70.0), frame.page_y(141.0)));
}

struct Shape {
    const char* name;
    std::int32_t width;
    std::size_t panels;
    std::size_t series;
    std::string name_prefix;
    double scale;  // of the values
};

// Every label's box inside the page, no two overlapping, and the titles
// and some ticks there: at small and large sizes, with one series or many
// (legends inside and beside), long names, tiny and huge values.
TEST(ChartPage, KeepsEveryLabelInsideThePageAndClearOfTheOthers) {
    const Shape shapes[] = {
        {"small", 320, 1, 2, "P", 1.0},
        {"many series", 1000, 3, 50, "piezometer ", 1.0},
        {"long names", 600, 2, 6, "a very long name of a place near the toe of the dam ", 1.0},
        {"tiny values", 500, 2, 3, "P", 1e-9},
        {"huge values", 700, 1, 4, "P", 1e12},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        std::vector<double> x;
        std::vector<std::vector<double>> y(shape.series);
        for (int i = 0; i < 200; ++i) {
            x.push_back(600.0 * i);
            for (std::size_t s = 0; s < shape.series; ++s) y[s].push_back(shape.scale * (std::sin(i * 0.05 + static_cast<double>(s)) + static_cast<double>(s)));
        }
        Chart chart;
        chart.title = "LABELS OF A CHART OF " + std::string(shape.name);
        chart.x_title = "t (h)";
        chart.x_factor = 1.0 / 3600.0;
        chart.note = "lengths in the analysis' unit (none named: --length-unit)";
        for (std::size_t p = 0; p < shape.panels; ++p) {
            ChartPanel& panel = chart.panels.emplace_back();
            panel.y_title = "total head (length)";
            for (std::size_t s = 0; s < shape.series; ++s) panel.series.push_back({shape.name_prefix + std::to_string(s), x, y[s]});
        }
        const Page page = drawn(chart, shape.width);
        const auto boxes = page.work.labels.taken();
        const Box whole{0.0, 0.0, page.width, page.height};
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(boxes[i].inside(whole)) << i;
            for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << i << " " << j;
        }
        // Per panel at least two tick labels on each axis, a y title and a
        // legend; the title, the x title and the note once.
        EXPECT_GE(boxes.size(), shape.panels * 6 + 3);
    }
}

// Panels with nothing to scale: no series, one step, values that are not
// numbers, one value far past the others. Each is drawn, its labels inside
// the page and clear of each other.
TEST(ChartPage, DrawsPanelsWithoutARange) {
    const std::vector<double> one_x{3600.0}, one_y{12.5};
    const std::vector<double> x{0.0, 1.0, 2.0, 3.0}, nans{NAN, NAN, NAN, NAN};
    const std::vector<double> wild{1.0, -1e300, INFINITY, 1e300}, same_x{5.0, 5.0, 5.0, 5.0};
    Chart chart;
    chart.x_title = "t (s)";
    chart.panels.push_back({"nothing", {}});
    chart.panels.push_back({"one step", {{"P", one_x, one_y}}});
    chart.panels.push_back({"not numbers", {{"P", x, nans}}});
    chart.panels.push_back({"wild", {{"P", x, wild}, {"Q", same_x, x}}});
    const Page page = drawn(chart, 400);
    ASSERT_EQ(page.work.frames.size(), 4u);
    const auto boxes = page.work.labels.taken();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(boxes[i].inside({0.0, 0.0, page.width, page.height})) << i;
        for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << i << " " << j;
    }
    for (const ChartFrame& frame : page.work.frames) {
        EXPECT_TRUE(std::isfinite(frame.y.low) && std::isfinite(frame.y.high) && frame.y.low < frame.y.high);
        EXPECT_TRUE(std::isfinite(frame.x.low) && std::isfinite(frame.x.high) && frame.x.low < frame.x.high);
    }
    // The single step shows as a dot where its value lies.
    const ChartFrame& single = page.work.frames[1];
    EXPECT_TRUE(near_first_series(page, single.page_x(3600.0), single.page_y(12.5)));
}

// A PDF has a page per panel; a PNG every panel on one page.
TEST(ChartPage, WritesAPdfPagePerPanel) {
    const testing::ScratchDir dir;
    const Linear line;
    Chart chart = one_panel(line.t, line.h);
    chart.panels.push_back({"pressure head (m)", {{"P1", line.t, line.h}}});
    chart.panels.push_back({"speed (m/s)", {{"P1", line.t, line.h}}});
    ChartWork work;
    const std::string pdf = (dir.path() / "c.pdf").string();
    {
        PageFiles files(pdf, PageFormat::Pdf, SourceIdentity{});
        write_chart(chart, files, work);
    }
    EXPECT_EQ(testing::pdf_pages(pdf), 3);
    const std::string png = (dir.path() / "c.png").string();
    {
        PageFiles files(png, PageFormat::Png, SourceIdentity{});
        write_chart(chart, files, work);
    }
    Surface image(cairo_image_surface_create_from_png(png.c_str()), cairo_surface_destroy);
    EXPECT_EQ(cairo_image_surface_get_width(image.get()), chart.width);
    EXPECT_EQ(cairo_image_surface_get_height(image.get()), chart_page_height(chart, 3));
    EXPECT_EQ(work.frames.size(), 3u);
}

}  // namespace
}  // namespace korva
