// A panel's legend, one entry per series (a line in its style, then its
// name): inside the plot, in the first corner no line crosses, or else
// beside it on the right, in as many columns as its height needs; where
// even those would take more than their share of the page, the last entry
// tells how many more there are.
#pragma once

#include <cairo/cairo.h>

#include <cstddef>
#include <optional>

#include "analyses/chart/chart.h"
#include "analyses/chart/chart_frame.h"

namespace korva {

struct LegendPlan {
    Box box;
    std::size_t rows = 0;
    std::size_t columns = 0;
    double column_width = 0.0;
    std::size_t shown = 0;  // entries drawn; fewer than the series: the last is "and N more"
};

// The legend inside the plot in a corner clear of the lines, or none.
std::optional<LegendPlan> legend_inside(cairo_t* cr, const ChartPanel& panel, const ChartFrame& frame,
                                        ChartWork& work);

// The legend beside the plot's right side, `most_width` wide at most; its
// box's left is `left`.
LegendPlan legend_beside(cairo_t* cr, const ChartPanel& panel, const Box& plot, double left, double most_width);

void draw_legend(cairo_t* cr, const ChartPanel& panel, const LegendPlan& plan, LabelBoxes& labels);

}  // namespace korva
