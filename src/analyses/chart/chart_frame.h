// Where a panel's values land on the page: its plot box and its axes'
// ticks, the x values shown times the chart's x factor. Kept in ChartWork
// after a drawing, so that a caller (a test) can find a value's pixel.
#pragma once

#include "analyses/chart/axis_ticks.h"
#include "analyses/drawing/box.h"

namespace korva {

struct ChartFrame {
    Box plot;
    AxisTicks x;  // in the x values shown (times the factor)
    AxisTicks y;
    double x_factor = 1.0;

    // Halves first: the span of two ends near the largest double stays finite.
    double page_x(double value) const {
        const double shown = value * x_factor;
        return plot.left + (shown / 2.0 - x.low / 2.0) / (x.high / 2.0 - x.low / 2.0) * plot.width;
    }
    double page_y(double value) const {
        return plot.bottom() - (value / 2.0 - y.low / 2.0) / (y.high / 2.0 - y.low / 2.0) * plot.height;
    }
};

}  // namespace korva
