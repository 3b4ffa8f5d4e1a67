// The lines: the field's contours at round values, their labels, and the
// phreatic line. Each is traced once per page; the labels are placed
// before anything that must keep clear of them is drawn.
#include <algorithm>
#include <cmath>
#include <string>

#include "analyses/common/contours.h"
#include "analyses/drawing/round_steps.h"
#include "analyses/picture/picture_scene.h"

namespace korva {

namespace {

constexpr double kLabelFont = 9.0;
constexpr double kLabelPad = 2.0;        // around the text, on its background
constexpr double kPhreaticWidth = 5.0;   // the black under the white
constexpr double kPhreaticRoom = kPhreaticWidth / 2.0 + 1.0;
constexpr double kPhreaticStep = 6.0;    // pixels along the line per box taken
// Of a line's pieces, the most weighed as places for its label, and the
// most of those tried against the boxes taken.
constexpr std::size_t kMostPlaces = 512;
constexpr std::size_t kMostTries = 64;

// Appends every piece of the line `values == level` over the active
// elements whose corner values are all numbers.
void trace_level(const PictureScene& scene, const NodeArray<double>& values, double level, std::vector<Segment>& into) {
    march_level(
        scene.cells.active, values, level, [&](Point at) { return scene.frame.to_page(at); },
        [&](std::size_t, int, int, const Segment& piece) { into.push_back(piece); });
}

// The part of `s` inside `box` (Liang and Barsky); false when none is.
bool clip_to(const Box& box, Segment& s) {
    const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
    double enter = 0.0, leave = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.from.x - box.left, box.right() - s.from.x, s.from.y - box.top, box.bottom() - s.from.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0) enter = std::max(enter, r);
        else leave = std::min(leave, r);
    }
    if (!(enter <= leave)) return false;
    s = {{s.from.x + dx * enter, s.from.y + dy * enter}, {s.from.x + dx * leave, s.from.y + dy * leave}};
    return true;
}

// Boxes a few pixels long along the piece of line, each as wide as the
// line: what text must not cover. Only the part on the page counts, so
// that their number stays that of the page's size.
void take_along(Segment s, const Box& page, LabelBoxes& labels) {
    if (!clip_to(page, s)) return;
    const double length = std::hypot(s.to.x - s.from.x, s.to.y - s.from.y);
    const int parts = std::max(1, static_cast<int>(std::ceil(length / kPhreaticStep)));
    for (int i = 0; i < parts; ++i) {
        const double f0 = static_cast<double>(i) / parts, f1 = static_cast<double>(i + 1) / parts;
        const Point a{s.from.x + (s.to.x - s.from.x) * f0, s.from.y + (s.to.y - s.from.y) * f0};
        const Point b{s.from.x + (s.to.x - s.from.x) * f1, s.from.y + (s.to.y - s.from.y) * f1};
        labels.take({std::min(a.x, b.x) - kPhreaticRoom, std::min(a.y, b.y) - kPhreaticRoom,
                     std::fabs(b.x - a.x) + 2.0 * kPhreaticRoom, std::fabs(b.y - a.y) + 2.0 * kPhreaticRoom});
    }
}

Point middle_of(const Segment& s) { return {(s.from.x + s.to.x) / 2.0, (s.from.y + s.to.y) / 2.0}; }
Point middle_of(const Box& b) { return {b.left + b.width / 2.0, b.top + b.height / 2.0}; }

// Where the labels of a line go: as far from the labels already placed as
// the page allows (so that the labels of parallel lines do not line up on
// one diagonal), then as near the middle of the model as may be, where a
// box is free inside the model's box. At most one label a level.
void place_label(const PictureScene& scene, PageLines& lines, std::size_t level, double width, double height,
                 LabelBoxes& labels) {
    const Box& plot = scene.frame.plot();
    const Point centre = middle_of(plot);
    // Beyond this distance another label no longer matters.
    const double spread = std::max(4.0 * width, 0.3 * std::min(plot.width, plot.height));
    const std::size_t begin = level == 0 ? 0 : lines.level_ends[level - 1];
    const std::size_t end = lines.level_ends[level];
    // A line of very many pieces (a field of noise) is sampled: the work
    // a page's labels take stays bounded whatever the values.
    const std::size_t stride = std::max<std::size_t>(1, (end - begin) / kMostPlaces);
    lines.candidates.clear();
    for (std::size_t i = begin; i < end; i += stride) {
        const Point at = middle_of(lines.contour_pieces[i]);
        double nearest = spread;
        for (const ContourLabel& other : lines.labels) {
            const Point o = middle_of(other.box);
            nearest = std::min(nearest, std::hypot(at.x - o.x, at.y - o.y));
        }
        // To a 1/1024 pixel: places alike (mirror images about the middle)
        // stay alike wherever the model lies, and go in the lines' order.
        const double score = std::round((nearest - 0.05 * std::hypot(at.x - centre.x, at.y - centre.y)) * 1024.0);
        if (std::isfinite(score)) lines.candidates.emplace_back(-score, i);
    }
    std::sort(lines.candidates.begin(), lines.candidates.end());
    if (lines.candidates.size() > kMostTries) lines.candidates.resize(kMostTries);
    for (const auto& [score, i] : lines.candidates) {
        const Point at = middle_of(lines.contour_pieces[i]);
        const Box box{at.x - width / 2.0, at.y - height / 2.0, width, height};
        if (!box.inside(plot) || !labels.free(box)) continue;
        labels.take(box);
        lines.labels.push_back({box, lines.levels[level]});
        return;
    }
}

}  // namespace

void trace_phreatic(const PictureScene& scene, const StepValues& step, PageLines& lines, LabelBoxes& labels) {
    lines.phreatic.clear();
    if (!scene.settings.phreatic) return;
    trace_level(scene, step.P, 0.0, lines.phreatic);
    for (const Segment& piece : lines.phreatic) take_along(piece, labels.page(), labels);
}

void trace_contours(cairo_t* cr, const PictureScene& scene, const StepValues& step, PageLines& lines, LabelBoxes& labels) {
    lines.contour_pieces.clear();
    lines.level_ends.clear();
    lines.levels.clear();
    lines.labels.clear();
    if (!(scene.interval > 0.0)) return;
    for (RoundValues level(scene.scale.low, scene.scale.high, scene.interval); !level.done(); level.next()) {
        const double value = level.value();
        // The ends of the scale are its lowest and highest corners, no line.
        if (value <= scene.scale.low || value >= scene.scale.high) continue;
        trace_level(scene, step.field, value, lines.contour_pieces);
        lines.level_ends.push_back(lines.contour_pieces.size());
        lines.levels.push_back(value);
    }
    const ScaleLabels names = scale_labels(scene.scale.low, scene.scale.high, scene.interval);
    set_font(cr, kLabelFont);
    for (std::size_t level = 0; level < lines.levels.size(); ++level) {
        const Box text = text_box(cr, names.label(lines.levels[level]), {0.0, 0.0}, Align::Centre, true);
        place_label(scene, lines, level, text.width + 2.0 * kLabelPad, text.height + 2.0 * kLabelPad, labels);
    }
}

void draw_contours(cairo_t* cr, const PictureScene& scene, const PageLines& lines) {
    set_colour(cr, kContourLine);
    cairo_set_line_width(cr, kContourWidth);
    // A level at a time: Cairo's stroke of one path grows faster than its pieces.
    std::size_t begin = 0;
    for (const std::size_t end : lines.level_ends) {
        for (std::size_t i = begin; i < end; ++i) {
            cairo_move_to(cr, lines.contour_pieces[i].from.x, lines.contour_pieces[i].from.y);
            cairo_line_to(cr, lines.contour_pieces[i].to.x, lines.contour_pieces[i].to.y);
        }
        cairo_stroke(cr);
        begin = end;
    }
    if (lines.labels.empty()) return;
    for (const ContourLabel& label : lines.labels) cairo_rectangle(cr, label.box.left, label.box.top, label.box.width, label.box.height);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.85);
    cairo_fill(cr);
    const ScaleLabels names = scale_labels(scene.scale.low, scene.scale.high, scene.interval);
    set_font(cr, kLabelFont);
    set_colour(cr, kContourLine);
    for (const ContourLabel& label : lines.labels) show(cr, names.label(label.value), middle_of(label.box), Align::Centre, true);
}

// Black under white: seen over every colour of the map.
void draw_phreatic(cairo_t* cr, const PageLines& lines) {
    if (lines.phreatic.empty()) return;
    for (const Segment& piece : lines.phreatic) {
        cairo_move_to(cr, piece.from.x, piece.from.y);
        cairo_line_to(cr, piece.to.x, piece.to.y);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, kPhreaticWidth);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, kPhreaticWidth / 2.0);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

}  // namespace korva
