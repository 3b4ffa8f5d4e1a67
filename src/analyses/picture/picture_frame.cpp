#include "analyses/picture/picture_frame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "analyses/drawing/page_layout.h"
#include "analyses/drawing/round_steps.h"

namespace korva {

namespace {

// Text of 11 px at 1200 x 800, in proportion to the page's smaller side,
// but never below what a screen shows legibly nor above what a poster
// needs.
FrameText text_for(double width, double height) {
    const double k = std::clamp(std::min(width / 1200.0, height / 800.0), 0.75, 1.6);
    FrameText t;
    t.size = 11.0 * k;
    t.title = 15.0 * k;
    t.line = 1.35 * t.size;
    t.margin = 0.8 * t.size;
    t.tick = 0.45 * t.size;
    return t;
}

// The legend's widths, in label sizes: the column beside the model holds
// its notes ("scale: all 1234 steps") and the arrow key.
constexpr double kLegendWidth = 13.0;
constexpr double kBarThickness = 1.3;

// The widest y label, in characters, at the ends of a round division.
double widest_y_label(const Extent& model) {
    const double step = round_step(model.high.y - model.low.y, 6);
    const ScaleLabels labels = scale_labels(model.low.y, model.high.y, step);
    const double chars = static_cast<double>(std::max(labels.label(model.low.y).size(), labels.label(model.high.y).size()));
    return std::clamp(chars, 1.0, 12.0);
}

// The bands of each layout. Both keep room below the colour bar for its
// two notes and the arrow key, so that the model lands where it does
// whatever the picture shows.
struct Layout {
    Bands bands;
    double axis_below = 0.0;  // under the model: ticks, their labels, the x title
};

double legend_rows(const FrameText& t) { return 0.5 * t.size + 5.0 * t.line; }

Layout beside(const FrameText& t, double y_label) {
    Layout l;
    l.axis_below = t.tick + 0.3 * t.size + 2.0 * t.line;
    l.bands.top = t.margin + 1.35 * t.title + 2.0 * t.line + 0.8 * t.size;
    l.bands.left = t.margin + planned_width(y_label, t.size) + 0.3 * t.size + t.tick;
    l.bands.right = t.size + kLegendWidth * t.size + t.margin;
    l.bands.bottom = std::max(l.axis_below, legend_rows(t)) + t.margin;
    return l;
}

Layout below(const FrameText& t, double y_label) {
    Layout l = beside(t, y_label);
    const double bar_rows = t.line + kBarThickness * t.size + t.tick + 0.3 * t.size + t.line;
    l.bands.right = t.margin + 2.0 * t.size;  // half the last x label
    l.bands.bottom = l.axis_below + 0.5 * t.size + std::max(bar_rows, legend_rows(t)) + t.margin;
    return l;
}

double page_height(const PictureSettings& settings, const Bands& bands, double aspect) {
    if (settings.height > 0) return settings.height;
    const double fitted = std::ceil(fitted_height(settings.width, bands, aspect) - 1e-9);
    return std::clamp(fitted, static_cast<double>(kSmallestHeight), static_cast<double>(kLargestSide));
}

double share(const Box& plot, double width, double height) { return plot.width * plot.height / (width * height); }

}  // namespace

PictureFrame::PictureFrame(const Extent& model, const PictureSettings& settings)
    : model_(model), width_(settings.width), height_(settings.height) {
    // In units of the model's larger extent, so that a mesh of any finite
    // size (1e-310 or 1e300 across) gets a place of finite pixels.
    const double half_dx = scaled_difference(model_.high.x, model_.low.x, 2.0);
    const double half_dy = scaled_difference(model_.high.y, model_.low.y, 2.0);
    const double half = std::max(half_dx, half_dy);
    unit_ = half > 0.0 && std::isfinite(half) ? half : 0.5;  // half the unit: a model length of 2 * unit_
    const double dx = half_dx / unit_, dy = half_dy / unit_;  // in [0, 1]
    // A mesh that is a line or a point still gets a box of some size.
    const double sx = dx > 0.0 ? dx : 1.0;
    const double sy = dy > 0.0 ? dy : 1.0;
    const double aspect = sx / sy;

    const double w = settings.width;
    text_ = text_for(w, settings.height > 0 ? settings.height : w * 2.0 / 3.0);
    const double y_label = widest_y_label(model_);
    // Whichever layout leaves the model more of the page.
    const Layout side = beside(text_, y_label), under = below(text_, y_label);
    const double h_side = page_height(settings, side.bands, aspect), h_under = page_height(settings, under.bands, aspect);
    const Box plot_side = plot_area({0.0, 0.0, w, h_side}, side.bands, aspect);
    const Box plot_under = plot_area({0.0, 0.0, w, h_under}, under.bands, aspect);
    below_ = share(plot_under, w, h_under) > share(plot_side, w, h_side);
    plot_ = below_ ? plot_under : plot_side;
    height_ = static_cast<std::int32_t>(below_ ? h_under : h_side);
    if (below_) legend_ = {under.bands.left, plot_.bottom() + under.axis_below + 0.5 * text_.size, w - under.bands.left - text_.margin, 0.0};
    else legend_ = {plot_.right() + text_.size, plot_.top, kLegendWidth * text_.size, 0.0};
    legend_.height = height_ - text_.margin - legend_.top;
    place_legend(settings.vectors != VectorScale::None);

    pixels_ = std::min(plot_.width / sx, plot_.height / sy);
    scale_ = std::min(pixels_ / unit_ * 0.5, std::numeric_limits<double>::max());
    // A model of no width sits in the middle of its box.
    origin_ = {plot_.left + (sx - dx) * pixels_ / 2.0, plot_.bottom() - (sy - dy) * pixels_ / 2.0};
}

// Beside: the bar as tall as the model, the notes and the arrow key under
// it. Below: the bar along the band's first rows, the notes and the key in
// a column at its right.
void PictureFrame::place_legend(bool arrows) {
    const FrameText& t = text_;
    const double key_height = 3.0 * t.line;
    if (below_) {
        const double column = kLegendWidth * t.size;
        const double key_left = legend_.right() - column;
        bar_ = {legend_.left, legend_.top + t.line, std::max(t.size, key_left - t.size - legend_.left), kBarThickness * t.size};
        notes_ = {key_left, legend_.top, column, 2.0 * t.line};
    } else {
        bar_ = {legend_.left, plot_.top, kBarThickness * t.size, plot_.height};
        // In line with the bar's labels: clear of the last x label.
        const double indent = bar_.width + t.tick + 0.3 * t.size;
        notes_ = {legend_.left + indent, plot_.bottom() + 0.5 * t.size, legend_.width - indent, 2.0 * t.line};
    }
    // Below the notes, across the legend's column.
    const double key_left = below_ ? notes_.left : legend_.left;
    arrow_key_ = arrows ? Box{key_left, notes_.bottom(), notes_.right() - key_left, key_height} : Box{};
}

}  // namespace korva
