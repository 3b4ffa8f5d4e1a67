/*
 * Chooses a panel's ticks and draws its grid, tick marks, tick labels and turned y title. Tick
 * counts are tried downwards from what the axis length allows until the labels fit, and the
 * drawing functions get the ticks in a ChartFrame, which maps values to pixels. Text placed here
 * shares one LabelBoxes: it is shown only where its box is free and then takes that box, so what
 * is drawn first wins the space. Text is measured in the context's current font, so set_font has
 * to come before measuring.
 */
#include "analyses/chart/chart_axes.h"

#include <algorithm>
#include <numbers>

namespace korva {

namespace {

constexpr double kAxisTitleFont = 12.0;
constexpr double kFactorFont = 10.0;
constexpr double kXTickSpacing = 110.0;  // pixels a tick wants
constexpr double kYTickSpacing = 45.0;

// The most ticks whose labels stand clear of each other along `length`
// pixels: `across` is a label's extent along the axis.
template <typename Extent>
AxisTicks legible_ticks(cairo_t* cr, const DataRange& range, double length, double spacing, int most, AxisFit fit,
                        Extent across) {
    set_font(cr, kTickFont);
    const double low = range.any() ? range.low : 0.0;
    const double high = range.any() ? range.high : 1.0;
    AxisTicks ticks;
    // Fewer ticks are tried until a label plus 8 pixels fits between two neighbours: 500 pixels at
    // a spacing of 110 start at 4. If even 2 do not fit, those ticks are returned anyway, and
    // place_label leaves out the labels that collide.
    for (int wanted = std::clamp(static_cast<int>(length / spacing), 2, most); wanted >= 2; --wanted) {
        ticks = axis_ticks(low, high, wanted, fit);
        // Pixels between ticks: step 10 on an axis from 0 to 40 over 400 pixels gives 100. Step 0
        // means ticks at the two ends only, the full length apart.
        const double apart = ticks.step > 0.0 ? ticks.step / (ticks.high - ticks.low) * length : length;
        if (across(ticks) + 8.0 <= apart) break;
    }
    return ticks;
}

// The power of ten the y labels leave out, above the axis' top left; where
// it cannot stand there, in front of the axis' title.
std::string with_factor(cairo_t* cr, const ChartFrame& frame, const std::string& title, LabelBoxes& labels) {
    const int exponent = tick_exponent(frame.y);
    if (exponent == 0) return title;
    const std::string factor = "\u00d71e" + std::to_string(exponent);
    set_font(cr, kFactorFont);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    // With the factor drawn on its own the title stays unchanged; otherwise the factor goes in
    // front of it, so that the labels can still be read to scale.
    if (place_label(cr, factor, {frame.plot.left, frame.plot.top - 3.0}, Align::Left, false, labels)) return title;
    return factor + " " + title;
}

}  // namespace

AxisTicks x_ticks(cairo_t* cr, const DataRange& range, double length) {
    return legible_ticks(cr, range, length, kXTickSpacing, 12, AxisFit::Tight,
                         [cr](const AxisTicks& ticks) { return widest_label(cr, tick_labels(ticks)); });
}

AxisTicks y_ticks(cairo_t* cr, const DataRange& range, double length) {
    // Labels are stacked along the y axis, so only their height counts: 11 + 8 = 19 pixels between
    // ticks are enough.
    return legible_ticks(cr, range, length, kYTickSpacing, 10, AxisFit::Loose, [](const AxisTicks&) { return kTickFont; });
}

double widest_label(cairo_t* cr, const std::vector<std::string>& labels) {
    double widest = 0.0;
    for (const std::string& label : labels) widest = std::max(widest, text_box(cr, label, {0.0, 0.0}, Align::Left).width);
    return widest;
}

bool place_label(cairo_t* cr, const std::string& text, Point at, Align align, bool middle, LabelBoxes& labels) {
    if (text.empty()) return false;
    const Box box = text_box(cr, text, at, align, middle);
    if (!labels.free(box)) return false;
    show(cr, text, at, align, middle);
    labels.take(box);
    return true;
}

void draw_grid(cairo_t* cr, const ChartFrame& frame) {
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    for (std::int32_t i = 0; i < frame.x.count; ++i) {
        // Ticks are in shown units and page_x multiplies by the factor, so it is divided out
        // first: with 1/3600, tick 2 becomes 7200. The half pixel keeps a line one pixel wide
        // inside one pixel column.
        const double x = std::round(frame.page_x(frame.x.at(i) / frame.x_factor)) + 0.5;
        cairo_move_to(cr, x, frame.plot.top);
        cairo_line_to(cr, x, frame.plot.bottom());
    }
    for (std::int32_t i = 0; i < frame.y.count; ++i) {
        const double y = std::round(frame.page_y(frame.y.at(i))) + 0.5;
        cairo_move_to(cr, frame.plot.left, y);
        cairo_line_to(cr, frame.plot.right(), y);
    }
    cairo_stroke(cr);
}

void draw_ticks(cairo_t* cr, const ChartFrame& frame, LabelBoxes& labels) {
    set_font(cr, kTickFont);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_set_line_width(cr, 1.0);
    const std::vector<std::string> y_labels = tick_labels(frame.y, tick_exponent(frame.y));
    for (std::int32_t i = 0; i < frame.y.count; ++i) {
        const double y = frame.page_y(frame.y.at(i));
        cairo_move_to(cr, frame.plot.left - kTickMark, y);
        cairo_line_to(cr, frame.plot.left, y);
        cairo_stroke(cr);
        place_label(cr, y_labels[static_cast<std::size_t>(i)], {frame.plot.left - kTickMark - kTickGap, y}, Align::Right,
                    true, labels);
    }
    const std::vector<std::string> x_labels = tick_labels(frame.x);
    const double baseline = frame.plot.bottom() + kTickMark + kTickGap + kTickFont * 0.8;
    for (std::int32_t i = 0; i < frame.x.count; ++i) {
        const double x = frame.page_x(frame.x.at(i) / frame.x_factor);
        cairo_move_to(cr, x, frame.plot.bottom());
        cairo_line_to(cr, x, frame.plot.bottom() + kTickMark);
        cairo_stroke(cr);
        place_label(cr, x_labels[static_cast<std::size_t>(i)], {x, baseline}, Align::Centre, false, labels);
    }
}

// Smaller rather than longer than the plot.
void draw_y_title(cairo_t* cr, const ChartFrame& frame, const std::string& text, double centre_x, LabelBoxes& labels) {
    const std::string title = with_factor(cr, frame, text, labels);
    if (title.empty()) return;
    double size = kAxisTitleFont;
    set_font(cr, size);
    const double length = text_box(cr, title, {0.0, 0.0}, Align::Left).width;
    // A title 400 pixels long beside a plot 300 high shrinks from 12 to 9; the size stops at 6,
    // however long the text.
    if (length > frame.plot.height) size = std::max(6.0, size * frame.plot.height / length);
    set_font(cr, size);
    const Box flat = text_box(cr, title, {0.0, 0.0}, Align::Centre, true);
    const double centre_y = frame.plot.top + frame.plot.height / 2.0;
    // The quarter turn swaps width and height, so the box tested and taken is built in page
    // coordinates about the same centre.
    const Box box{centre_x - flat.height / 2.0, centre_y - flat.width / 2.0, flat.height, flat.width};
    if (!labels.free(box)) return;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_translate(cr, centre_x, centre_y);
    cairo_rotate(cr, -std::numbers::pi / 2.0);
    show(cr, title, {0.0, 0.0}, Align::Centre, true);
    cairo_restore(cr);
    labels.take(box);
}

}  // namespace korva
