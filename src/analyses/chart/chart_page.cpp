/*
 * Draws a page of a chart: panels stacked under a title, sharing one x axis, with the x title and
 * a note at the foot. PageDrawing first works out the whole layout, measuring text on the Cairo
 * context it will draw with, and then draws from that layout. Everything that writes text gets the
 * same `work.labels`, emptied at the start of each page, so the order of drawing decides which
 * label gets a place first. `write_chart` is the way in for files: it puts all panels on one tall
 * page or gives each panel its own page.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "analyses/chart/chart.h"
#include "analyses/chart/chart_axes.h"
#include "analyses/chart/chart_legend.h"
#include "analyses/chart/chart_lines.h"
#include "analyses/chart/chart_text.h"
#include "analyses/chart/series_style.h"
#include "analyses/drawing/page_text.h"

namespace korva {

namespace {

constexpr double kMargin = 10.0;
constexpr double kTitleFont = 15.0;
constexpr double kNoteFont = 10.0;
constexpr double kXTitleFont = 12.0;
constexpr double kTitleBand = 28.0;
constexpr double kXLabelBand = 24.0; // below each plot: the ticks and their labels
constexpr double kXTitleBand = 20.0;
constexpr double kNoteBand = 16.0;
constexpr double kPanelGap = 12.0;   // above each plot: half a y label, and air
constexpr double kYTitleBand = 22.0;
constexpr double kLegendGap = 10.0;  // between the plot and a legend beside it
constexpr double kLegendShare = 0.3; // of the page's width, for a legend beside the plot

// Columns of unequal length count up to the shorter one, so that no index runs past either.
std::size_t points_of(const ChartSeries& s) { return std::min(s.x.size(), s.y.size()); }

// Runs over all the chart's panels, not just those of this page, so that pages holding one panel
// each still share the same x axis. The range is in the units shown, after `x_factor`; a point
// whose y is not finite is not drawn and so must not widen it.
DataRange x_range(const Chart& chart) {
    DataRange range;
    for (const ChartPanel& panel : chart.panels) {
        for (const ChartSeries& s : panel.series) {
            for (std::size_t i = 0; i < points_of(s); ++i) {
                if (std::isfinite(s.y[i])) range.see(s.x[i] * chart.x_factor);
            }
        }
    }
    return range;
}

// Each panel has its own y range. The test mirrors the one in `x_range`: here a point drops out
// when its x is not finite.
DataRange y_range(const ChartPanel& panel) {
    DataRange range;
    for (const ChartSeries& s : panel.series) {
        for (std::size_t i = 0; i < points_of(s); ++i) {
            if (std::isfinite(s.x[i])) range.see(s.y[i]);
        }
    }
    return range;
}

// The page's parts, worked out before anything is drawn.
struct Layout {
    double top = 0.0;     // of the first panel's slot
    // The slot holds the gap above the plot, the plot itself and the band of x labels below it.
    double slot = 0.0;    // each panel's height
    double left = 0.0;    // of the plots
    double right = 0.0;   // of the plots
    double plot_height = 0.0;
    AxisTicks x;
    std::vector<AxisTicks> y;
    std::vector<std::optional<LegendPlan>> legends;  // none: beside
    // Stays 0 while each legend finds room inside its plot, which is how `lay_out` knows that no
    // second placing is needed.
    double beside_width = 0.0;  // of the widest legend beside
};

// The plot of the page's panel `k`, counted from 0. With a title, no note and one panel on a page
// 400 high, top is 38 and the slot 332, so the plot starts at 50 and is 296 high. Both sides are
// kept at 1 or more, so that a page too small for its bands still gives a box with an area.
ChartFrame frame_of(const Layout& layout, std::size_t k, const AxisTicks& y, double x_factor) {
    const Box plot{layout.left, layout.top + static_cast<double>(k) * layout.slot + kPanelGap,
                   std::max(1.0, layout.right - layout.left), std::max(1.0, layout.plot_height)};
    return {plot, layout.x, y, x_factor};
}

// Serves for one page. It keeps references to the chart and the work space, so both must outlive
// it, and `first` and `count` must already lie within the chart's panels, since `panel` indexes
// without a check.
class PageDrawing {
public:
    PageDrawing(cairo_t* cr, const Chart& chart, std::size_t first, std::size_t count, double width, double height,
                ChartWork& work)
        : cr_(cr), chart_(chart), first_(first), count_(count), width_(width), height_(height), work_(work) {}

    // The labels and frames of the page before are dropped first. The layout comes next because
    // all later steps read it, and the title is placed before the panels so that it has first
    // claim on its space.
    void draw() {
        work_.labels.clear({0.0, 0.0, width_, height_});
        work_.frames.clear();
        cairo_set_source_rgb(cr_, 1.0, 1.0, 1.0);
        cairo_paint(cr_);
        lay_out();
        draw_title();
        for (std::size_t k = 0; k < count_; ++k) draw_panel(k);
        draw_foot();
    }

private:
    const ChartPanel& panel(std::size_t k) const { return chart_.panels[first_ + k]; }

    void lay_out();
    void place_legends(double right);
    void draw_title();
    void draw_panel(std::size_t k);
    void draw_foot();

    cairo_t* cr_;
    const Chart& chart_;
    std::size_t first_;
    std::size_t count_;
    double width_;
    double height_;
    ChartWork& work_;
    Layout layout_;
    DataRange x_range_;
};

// The order matters: heights give the y ticks, the widest y label gives the left side, and only
// with that known can the x ticks and the legends be worked out.
void PageDrawing::lay_out() {
    Layout& l = layout_;
    l.top = kMargin + (chart_.title.empty() ? 0.0 : kTitleBand);
    const double foot = kMargin + kXTitleBand + (chart_.note.empty() ? 0.0 : kNoteBand);
    // A page without panels divides by 1 instead of 0, and still gets its title and foot.
    l.slot = std::max(1.0, (height_ - l.top - foot) / static_cast<double>(std::max<std::size_t>(count_, 1)));
    l.plot_height = std::max(1.0, l.slot - kPanelGap - kXLabelBand);
    // The y ticks need the plots' height alone; their labels' width sets
    // the left side of every plot, so that the x axes line up.
    double widest = 0.0;
    l.y.clear();
    for (std::size_t k = 0; k < count_; ++k) {
        l.y.push_back(y_ticks(cr_, y_range(panel(k)), l.plot_height));
        widest = std::max(widest, widest_label(cr_, tick_labels(l.y.back(), tick_exponent(l.y.back()))));
    }
    l.left = kMargin + kYTitleBand + widest + kTickGap + kTickMark;
    x_range_ = x_range(chart_);
    // The legends inside where they can be; if one cannot, all plots make
    // room beside them for the widest of those.
    place_legends(width_ - kMargin - 30.0);
    // Narrower plots change the x ticks and the room inside for legends, so everything that
    // depends on the right side is worked out again, not just shifted.
    if (l.beside_width > 0.0) place_legends(width_ - kMargin - l.beside_width - kLegendGap);
}

// Settles the right side of the plots, the x ticks and the legends that fit inside. It needs
// `left`, `plot_height`, the y ticks and `x_range_` set beforehand, and can be called again with
// another right side.
void PageDrawing::place_legends(double right) {
    Layout& l = layout_;
    // The last x label hangs half its width past the plot's right side.
    for (int pass = 0; pass < 2; ++pass) {
        l.right = right;
        l.x = x_ticks(cr_, x_range_, l.right - l.left);
        set_font(cr_, kTickFont);
        const std::vector<std::string> labels = tick_labels(l.x);
        const double hang = text_box(cr_, labels.empty() ? std::string() : labels.back(), {0.0, 0.0}, Align::Centre).right();
        if (l.right + hang + kMargin <= width_) break;
        // On a page 800 wide with the right side at 760, a hang of 35 would need 805, so the side
        // moves to 755. The second pass then chooses the ticks anew for that width, as the last
        // label may be a different one.
        right = width_ - kMargin - hang;
    }
    l.legends.assign(count_, std::nullopt);
    for (std::size_t k = 0; k < count_; ++k) {
        const ChartFrame frame = frame_of(l, k, l.y[k], chart_.x_factor);
        l.legends[k] = legend_inside(cr_, panel(k), frame, work_);
        if (l.legends[k] || panel(k).series.empty()) continue;
        // Measured for its width alone, hence the left side of 0; `draw_panel` plans it again once
        // the plot's right side is final.
        const LegendPlan beside = legend_beside(cr_, panel(k), frame.plot, 0.0, width_ * kLegendShare);
        l.beside_width = std::max(l.beside_width, beside.box.width);
    }
}

// Tries sizes 15 down to 8 in steps of 1 and stops at the first that `place_label` accepts; if
// none is accepted, the page goes without a title.
void PageDrawing::draw_title() {
    if (chart_.title.empty()) return;
    cairo_set_source_rgb(cr_, 0.0, 0.0, 0.0);
    const std::string title = printable_text(chart_.title);
    // Smaller rather than past the page's sides.
    for (double size = kTitleFont; size >= 8.0; size -= 1.0) {
        set_font(cr_, size, true);
        if (place_label(cr_, title, {width_ / 2.0, kMargin + kTitleBand / 2.0}, Align::Centre, true, work_.labels)) return;
    }
}

void PageDrawing::draw_panel(std::size_t k) {
    const ChartPanel& p = panel(k);
    const ChartFrame frame = frame_of(layout_, k, layout_.y[k], chart_.x_factor);
    // Pushed in the order of drawing, so that entry `k` belongs to the page's panel `k`.
    work_.frames.push_back(frame);
    draw_grid(cr_, frame);
    // The clip keeps lines inside the plot. It must be undone before the border and the labels,
    // which lie on or outside its edge, and Cairo can widen a clip again only by restoring the
    // saved state.
    cairo_save(cr_);
    cairo_rectangle(cr_, frame.plot.left, frame.plot.top, frame.plot.width, frame.plot.height);
    cairo_clip(cr_);
    for (std::size_t s = 0; s < p.series.size(); ++s) {
        pixel_points(frame, p.series[s], work_.px, work_.py);
        // The style follows the series' position in its panel, so the first series of every panel
        // looks the same.
        use_style(cr_, series_style(s));
        stroke_points(cr_, work_.px, work_.py);
    }
    cairo_restore(cr_);
    // Restoring brings back the state `draw_grid` left, so colour, width and dash are set anew for
    // the border.
    cairo_set_source_rgb(cr_, 0.0, 0.0, 0.0);
    cairo_set_line_width(cr_, 1.0);
    cairo_set_dash(cr_, nullptr, 0, 0.0);
    cairo_rectangle(cr_, frame.plot.left, frame.plot.top, frame.plot.width, frame.plot.height);
    cairo_stroke(cr_);
    // The legend first: the labels around the plot never reach it, but it
    // must not be left out for them.
    std::optional<LegendPlan> legend = layout_.legends[k];
    if (!legend && !p.series.empty()) {
        legend = legend_beside(cr_, p, frame.plot, frame.plot.right() + kLegendGap, width_ * kLegendShare);
    }
    if (legend) draw_legend(cr_, p, *legend, work_.labels);
    draw_ticks(cr_, frame, work_.labels);
    draw_y_title(cr_, frame, printable_text(p.y_title), kMargin + kYTitleBand / 2.0, work_.labels);
    // A panel that adds nothing to its y range keeps its frame and ticks, and says why it is
    // empty.
    if (!y_range(p).any()) {
        set_font(cr_, kXTitleFont);
        cairo_set_source_rgb(cr_, 0.4, 0.4, 0.4);
        const Point centre{frame.plot.left + frame.plot.width / 2.0, frame.plot.top + frame.plot.height / 2.0};
        place_label(cr_, "no values", centre, Align::Centre, true, work_.labels);
    }
}

// The x title is centred under the plots, not the page, as the y labels push the plots to the
// right. Heights count up from the bottom: on a page 400 high with a note, the x title sits at 364
// and the note at 382.
void PageDrawing::draw_foot() {
    cairo_set_source_rgb(cr_, 0.0, 0.0, 0.0);
    set_font(cr_, kXTitleFont);
    const double plots_middle = (layout_.left + layout_.right) / 2.0;
    const double x_title_y = height_ - kMargin - (chart_.note.empty() ? 0.0 : kNoteBand) - kXTitleBand / 2.0;
    place_label(cr_, printable_text(chart_.x_title), {plots_middle, x_title_y}, Align::Centre, true, work_.labels);
    if (chart_.note.empty()) return;
    set_font(cr_, kNoteFont);
    cairo_set_source_rgb(cr_, 0.35, 0.35, 0.35);
    place_label(cr_, printable_text(chart_.note), {kMargin, height_ - kMargin - kNoteBand / 2.0}, Align::Left, true,
          work_.labels);
}

}  // namespace

// Adds up the same bands as `lay_out`, and the two must change together so that each slot comes
// out at `panel_height`. With title and note the bands take 84, so three panels of 200 need 684,
// and (684 - 84) / 3 is 200 again.
std::int32_t chart_page_height(const Chart& chart, std::size_t panels) {
    const double top = kMargin + (chart.title.empty() ? 0.0 : kTitleBand);
    const double foot = kMargin + kXTitleBand + (chart.note.empty() ? 0.0 : kNoteBand);
    return static_cast<std::int32_t>(top + foot) + static_cast<std::int32_t>(std::max<std::size_t>(panels, 1)) * chart.panel_height;
}

void draw_chart_page(cairo_t* cr, const Chart& chart, std::size_t first, std::size_t count, double width,
                     double height, ChartWork& work) {
    // The inner minimum keeps the unsigned subtraction from wrapping: `first` 5 in a chart of 3
    // panels leaves a count of 0.
    count = std::min(count, chart.panels.size() - std::min(first, chart.panels.size()));
    PageDrawing(cr, chart, first, count, width, height, work).draw();
}

void write_chart(const Chart& chart, PageFiles& files, ChartWork& work) {
    // A chart without panels still gives one page.
    const std::size_t panels = std::max<std::size_t>(chart.panels.size(), 1);
    if (files.one_file_per_page()) {
        const std::int32_t height = chart_page_height(chart, panels);
        files.begin(1, chart.width, height);
        draw_chart_page(files.page(), chart, 0, panels, chart.width, height, work);
        files.end_page();
    } else {
        // Pages of a common file all have the chart's fixed `page_height`, one panel each, and the
        // number of pages is announced before the first is drawn.
        files.begin(static_cast<std::int64_t>(panels), chart.width, chart.page_height);
        for (std::size_t k = 0; k < panels; ++k) {
            draw_chart_page(files.page(), chart, k, 1, chart.width, chart.page_height, work);
            files.end_page();
        }
    }
    files.finish();
}

}  // namespace korva
