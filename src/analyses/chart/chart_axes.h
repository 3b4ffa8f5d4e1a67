// A panel's axes: ticks whose labels stand clear of each other along the
// axis, the grid, the tick marks and their labels, and the y title turned
// a quarter left, with the power of ten the y labels leave out. Every
// label is placed only where it is clear of the page's others.
#pragma once

#include <cairo/cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "analyses/chart/axis_ticks.h"
#include "analyses/chart/chart_frame.h"
#include "analyses/drawing/label_boxes.h"
#include "analyses/drawing/page_text.h"

namespace korva {

inline constexpr double kTickFont = 11.0;
inline constexpr double kTickMark = 5.0;  // a tick mark's length, outside the plot
inline constexpr double kTickGap = 3.0;   // between a tick mark and its label

// The lowest and highest finite values seen.
struct DataRange {
    double low = INFINITY;
    double high = -INFINITY;
    void see(double value) {
        if (!std::isfinite(value)) return;
        low = value < low ? value : low;
        high = value > high ? value : high;
    }
    bool any() const { return low <= high; }
};

// Ticks along `length` pixels: an x axis tight on the data, a y axis loose
// (see AxisFit); no data: 0 to 1.
AxisTicks x_ticks(cairo_t* cr, const DataRange& range, double length);
AxisTicks y_ticks(cairo_t* cr, const DataRange& range, double length);

// The widest of `labels` in the current font.
double widest_label(cairo_t* cr, const std::vector<std::string>& labels);

// Shows `text` where it is clear of the page's other labels; false: left out.
bool place_label(cairo_t* cr, const std::string& text, Point at, Align align, bool middle, LabelBoxes& labels);

void draw_grid(cairo_t* cr, const ChartFrame& frame);
void draw_ticks(cairo_t* cr, const ChartFrame& frame, LabelBoxes& labels);
// Centred on `centre_x` and the plot's height.
void draw_y_title(cairo_t* cr, const ChartFrame& frame, const std::string& title, double centre_x, LabelBoxes& labels);

}  // namespace korva
