// A series' line in pixels: the points of each run of numbers, cut where a
// value is not a number, and thinned to what a pixel column can show (the
// first, lowest, highest and last point of each column), so that 5000
// steps across 800 pixels draw as about 3000 points and look the same.
#pragma once

#include <cairo/cairo.h>

#include <vector>

#include "analyses/chart/chart.h"
#include "analyses/chart/chart_frame.h"

namespace korva {

// The series' points in pixels into `px`, `py` (cleared first); a gap is a
// point that is not a number in both.
void pixel_points(const ChartFrame& frame, const ChartSeries& series, std::vector<double>& px, std::vector<double>& py);

// Strokes those points in the style set, a path cut at every gap; a point
// alone is a dot.
void stroke_points(cairo_t* cr, const std::vector<double>& px, const std::vector<double>& py);

// Whether the line through those points crosses or touches `box`.
bool line_crosses(const std::vector<double>& px, const std::vector<double>& py, const Box& box);

}  // namespace korva
