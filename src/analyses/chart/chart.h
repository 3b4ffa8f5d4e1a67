// Line charts of our own, drawn with Cairo: a chart is one or more panels
// sharing one x axis, each panel a y axis with its title and a few series,
// the lines of one quantity (the head at each piezometer, the discharge
// through each section) against the x values (times, or distances along a
// line). A PNG or SVG page holds every panel, stacked; a PDF has a page per
// panel.
//
// What the chart draws: round ticks on both axes (axis_ticks.h), the axes'
// titles (with their units: the caller writes them in), one line per
// series in a colour and dash of its own (the same series index has the
// same style in every panel), a gap where a value or its x is not a
// number, a legend (one entry per series) inside the plot where a corner is
// clear of the lines, else beside it, the title on top and a note below.
// Every label lies inside the page, clear of the others.
//
//   Chart chart;
//   chart.x_title = "distance (m)";
//   chart.panels.push_back({"total head (m)", {{"step 1", distances, heads1}, {"step 2", distances, heads2}}});
//   PageFiles files("profile.png", PageFormat::Png, source);
//   ChartWork work;
//   write_chart(chart, files, work);
#pragma once

#include <cairo/cairo.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analyses/chart/chart_frame.h"
#include "analyses/drawing/box.h"
#include "analyses/drawing/label_boxes.h"
#include "analyses/drawing/page_files.h"

namespace korva {

// The most lines a panel draws: a legend of more tells nothing, and a
// product refuses a chart of more before any step is read.
inline constexpr std::size_t kMostChartSeries = 100;

struct ChartSeries {
    std::string name;           // in the legend
    std::span<const double> x;  // the chart keeps the views only: the values must outlive it
    std::span<const double> y;  // as many as x (the shorter decides); not a number: a gap
};

struct ChartPanel {
    std::string y_title;  // with its unit: "total head (m)"
    std::vector<ChartSeries> series;
};

struct Chart {
    std::string title;    // on top; empty: none
    std::string x_title;  // with its unit: "t (h)"
    // The x values are shown times this (seconds as hours: 1/3600); the
    // caller's values need not be copied to be shown in another unit.
    double x_factor = 1.0;
    std::string note;     // one line below the x axis, smaller; empty: none
    std::vector<ChartPanel> panels;
    std::int32_t width = 1000;          // pixels (points for SVG and PDF)
    std::int32_t panel_height = 300;    // of each panel stacked on a PNG or SVG page
    std::int32_t page_height = 600;     // of a PDF page, one panel
};

// Work space kept from drawing to drawing: the boxes of the text placed,
// the panels' frames drawn last, and the lines' points in pixels.
struct ChartWork {
    LabelBoxes labels;
    std::vector<ChartFrame> frames;
    std::vector<double> px;
    std::vector<double> py;
};

// The page's height for `panels` panels stacked (PNG and SVG) or one (PDF).
std::int32_t chart_page_height(const Chart& chart, std::size_t panels);

// Draws `count` panels from `first` on `cr`, stacked on a page `width` x
// `height`; every label's box is left in work.labels.
void draw_chart_page(cairo_t* cr, const Chart& chart, std::size_t first, std::size_t count, double width,
                     double height, ChartWork& work);

// The chart to `files` (begun anew): a PNG or SVG of every panel stacked,
// or a PDF of a page per panel. Throws Failure when a file cannot be
// written.
void write_chart(const Chart& chart, PageFiles& files, ChartWork& work);

}  // namespace korva
