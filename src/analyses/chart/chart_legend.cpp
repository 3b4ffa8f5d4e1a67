/*
 * Plans a panel's legend and draws it. Both planners measure the series' names in the legend's
 * font and return a LegendPlan: one looks for a plot corner clear of every line and may find none,
 * the other lays out columns beside the plot and cuts the entries to what fits. The drawing relies
 * on the plan's rows, column width and entry count, and on the same spacing constants the planners
 * used, so a changed constant moves both together.
 */
#include "analyses/chart/chart_legend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "analyses/chart/chart_lines.h"
#include "analyses/chart/chart_text.h"
#include "analyses/chart/series_style.h"
#include "analyses/drawing/page_text.h"

namespace korva {

namespace {

constexpr double kFont = 11.0;
constexpr double kRow = 15.0;
constexpr double kSample = 22.0;  // the line before the name
constexpr double kTextGap = 5.0;
constexpr double kPad = 5.0;
constexpr double kColumnGap = 12.0;
constexpr double kInset = 6.0;       // from the plot's sides
constexpr double kClearance = 3.0;   // between a line and the legend inside
constexpr std::size_t kNameMost = 32;

std::string entry_name(const ChartPanel& panel, const LegendPlan& plan, std::size_t k) {
    // The last entry shown gives up its place to the count, so it counts itself too: with 5 shown
    // of 8, k = 4 gives "and 4 more" after four names.
    if (plan.shown < panel.series.size() && k + 1 == plan.shown) {
        return "and " + std::to_string(panel.series.size() - k) + " more";
    }
    return printable_text(panel.series[k].name, kNameMost);
}

double widest_entry(cairo_t* cr, const ChartPanel& panel) {
    set_font(cr, kFont);
    double widest = 0.0;
    for (const ChartSeries& s : panel.series) {
        const Box box = text_box(cr, printable_text(s.name, kNameMost), {0.0, 0.0}, Align::Left);
        widest = std::max(widest, box.right());
    }
    return kSample + kTextGap + widest;
}

Box grown(const Box& box, double by) { return {box.left - by, box.top - by, box.width + 2 * by, box.height + 2 * by}; }

}  // namespace

std::optional<LegendPlan> legend_inside(cairo_t* cr, const ChartPanel& panel, const ChartFrame& frame,
                                        ChartWork& work) {
    if (panel.series.empty()) return std::nullopt;
    const double width = widest_entry(cr, panel) + 2 * kPad;
    const double height = static_cast<double>(panel.series.size()) * kRow + 2 * kPad;
    const Box& plot = frame.plot;
    // An inside legend is one column with every series in it: 10 series need 10 * 15 + 10 = 160
    // pixels, so a plot at least 172 high.
    if (width > plot.width * 0.6 || height > plot.height - 2 * kInset) return std::nullopt;
    const double left = plot.left + kInset, right = plot.right() - kInset - width;
    const double top = plot.top + kInset, bottom = plot.bottom() - kInset - height;
    // Top right first: lines of histories and profiles often start low on the left.
    std::array<Box, 4> corners = {Box{right, top, width, height}, Box{left, top, width, height},
                                  Box{right, bottom, width, height}, Box{left, bottom, width, height}};
    std::array<bool, 4> free = {true, true, true, true};
    for (const ChartSeries& s : panel.series) {
        // The work arrays are refilled for each series; a corner stays free only if none of the
        // lines comes within the clearance.
        pixel_points(frame, s, work.px, work.py);
        for (std::size_t c = 0; c < corners.size(); ++c) {
            free[c] = free[c] && !line_crosses(work.px, work.py, grown(corners[c], kClearance));
        }
    }
    for (std::size_t c = 0; c < corners.size(); ++c) {
        if (free[c]) return LegendPlan{corners[c], panel.series.size(), 1, width - 2 * kPad, panel.series.size()};
    }
    return std::nullopt;
}

LegendPlan legend_beside(cairo_t* cr, const ChartPanel& panel, const Box& plot, double left, double most_width) {
    LegendPlan plan;
    const std::size_t n = panel.series.size();
    if (n == 0) return plan;
    plan.column_width = std::min(widest_entry(cr, panel), std::max(1.0, most_width - 2 * kPad));
    plan.rows = static_cast<std::size_t>(std::max(1.0, std::floor((plot.height - 2 * kPad) / kRow)));
    plan.rows = std::min(plan.rows, n);
    // One gap is added to the width because n columns have only n - 1 gaps between them. With 220
    // pixels and columns of 90, (210 + 12) / 102 gives 2.
    const std::size_t most_columns = static_cast<std::size_t>(
        std::max(1.0, std::floor((most_width - 2 * kPad + kColumnGap) / (plan.column_width + kColumnGap))));
    plan.columns = std::min((n + plan.rows - 1) / plan.rows, most_columns);
    // Continuing with 6 rows and 20 series: 4 columns are wanted, 2 fit, 12 entries are shown, and
    // the last reads "and 9 more".
    plan.shown = std::min(n, plan.columns * plan.rows);
    const double columns = static_cast<double>(plan.columns);
    plan.box = {left, plot.top, 2 * kPad + columns * plan.column_width + (columns - 1) * kColumnGap,
                2 * kPad + static_cast<double>(plan.rows) * kRow};
    return plan;
}

void draw_legend(cairo_t* cr, const ChartPanel& panel, const LegendPlan& plan, LabelBoxes& labels) {
    // An empty plan has no rows either, so returning here also keeps the divisions by plan.rows
    // below from dividing by zero.
    if (plan.shown == 0) return;
    const Box& box = plan.box;
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.92);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    set_font(cr, kFont);
    for (std::size_t k = 0; k < plan.shown; ++k) {
        // Entries run down a column before starting the next: with 6 rows, entry 7 stands in the
        // second column, second row. The added half row centres the line and its name on y.
        const double x = box.left + kPad + static_cast<double>(k / plan.rows) * (plan.column_width + kColumnGap);
        const double y = box.top + kPad + (static_cast<double>(k % plan.rows) + 0.5) * kRow;
        const bool more = plan.shown < panel.series.size() && k + 1 == plan.shown;
        if (!more) {
            use_style(cr, series_style(k));
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + kSample, y);
            cairo_stroke(cr);
        }
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        show(cr, entry_name(panel, plan, k), {x + kSample + kTextGap, y}, Align::Left, true);
    }
    cairo_restore(cr);
    // Taking the whole box keeps labels placed later through place_label off the legend; the
    // legend itself is drawn without asking whether its box is free.
    labels.take(box);
}

}  // namespace korva
