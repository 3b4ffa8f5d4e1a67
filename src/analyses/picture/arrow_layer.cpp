// The flow: an arrow per active element at its centroid, pointing along the
// element's velocity, its length by the scale `--vectors` names (see
// arrow_scale.h), the longest about one element wide. On a dense mesh the
// page is cut into small cells and each cell gets one arrow at most; an
// arrow that would cover a label or the phreatic line is left out.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "analyses/picture/arrow_scale.h"
#include "analyses/picture/picture_scene.h"

namespace korva {

namespace {

constexpr double kCell = 18.0;  // pixels
constexpr double kKeyFont = 10.0;

struct ArrowGrid {
    std::size_t columns;
    std::size_t rows;
};

ArrowGrid grid_of(const PictureFrame& frame) {
    return {static_cast<std::size_t>(std::ceil(frame.width() / kCell)) + 1,
            static_cast<std::size_t>(std::ceil(frame.height() / kCell)) + 1};
}

double speed_of(const StepValues& step, const ElementShape& element) {
    const auto e = static_cast<std::size_t>(element.element - 1);
    return std::hypot(step.VXE[e], step.VYE[e]);
}

// The scale of the page's arrows, from the speeds of its active elements.
ArrowScale page_arrows(const PictureScene& scene, const StepValues& step) {
    double fastest = 0.0;
    double slowest = INFINITY;
    for (const ElementShape& element : scene.cells.active) {
        const double v = speed_of(step, element);
        if (!(v > 0.0) || !std::isfinite(v)) continue;
        fastest = std::max(fastest, v);
        slowest = std::min(slowest, v);
    }
    // Direction: short enough that the arrows of neighbouring cells stay apart.
    const double longest = std::clamp(std::sqrt(scene.cells.mean_area) * scene.frame.scale(), 8.0, 3.0 * kCell);
    const VectorScale kind = scene.settings.vectors;
    return arrow_scale(kind, fastest, slowest, kind == VectorScale::Direction ? std::min(longest, 0.9 * kCell) : longest);
}

Point centroid(const PictureScene& scene, const ElementShape& element) {
    Point sum;
    for (int j = 0; j < element.corners; ++j) {
        const Point at = corner_at(element, j);
        sum.x += at.x;
        sum.y += at.y;
    }
    return scene.frame.to_page({sum.x / element.corners, sum.y / element.corners});
}

// The cell under `at`, or none off the page.
std::uint8_t* cell_at(ArrowCells& arrows, const ArrowGrid& grid, Point at) {
    if (!(at.x >= 0.0 && at.y >= 0.0)) return nullptr;
    const auto column = static_cast<std::size_t>(at.x / kCell);
    const auto row = static_cast<std::size_t>(at.y / kCell);
    if (column >= grid.columns || row >= grid.rows) return nullptr;
    return &arrows.taken[row * grid.columns + column];
}

// Whether `box` lies on the page clear of `boxes`.
bool clear_of(const Box& box, std::span<const Box> boxes, const Box& page) {
    if (!box.inside(page)) return false;
    for (const Box& other : boxes) {
        if (box.overlaps(other)) return false;
    }
    return true;
}

double head_of(double length) { return std::min(6.0, length * 0.35); }

// The box an arrow centred on `at` along `d` covers, its head included.
Box arrow_box(Point at, Point d, double length) {
    const double half_x = std::fabs(d.x) * length / 2.0, half_y = std::fabs(d.y) * length / 2.0;
    const double room = head_of(length) * 0.5 + 1.0;
    return {at.x - half_x - room, at.y - half_y - room, 2.0 * (half_x + room), 2.0 * (half_y + room)};
}

// Centred on `at`, pointing along `d` (a unit vector on the page).
void arrow_path(cairo_t* cr, Point at, Point d, double length) {
    const Point tail{at.x - d.x * length / 2.0, at.y - d.y * length / 2.0};
    const Point tip{at.x + d.x * length / 2.0, at.y + d.y * length / 2.0};
    const double head = head_of(length);
    cairo_move_to(cr, tail.x, tail.y);
    cairo_line_to(cr, tip.x, tip.y);
    cairo_move_to(cr, tip.x - head * (d.x - 0.5 * d.y), tip.y - head * (d.y + 0.5 * d.x));
    cairo_line_to(cr, tip.x, tip.y);
    cairo_line_to(cr, tip.x - head * (d.x + 0.5 * d.y), tip.y - head * (d.y - 0.5 * d.x));
}

void stroke_arrows(cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    cairo_set_line_width(cr, 1.0);
    // Round at the tip: no mitre reaching past it.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
}

// "2e-05 m/s": the velocity's unit is the analysis' length per TIME's unit.
std::string speed_text(double speed, const DisplayUnits& units) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", speed);
    const std::string length = units.length.empty() ? "length units" : units.length;
    return std::string(number) + " " + length + "/" + std::string(units.time.name);
}

}  // namespace

void draw_arrows(cairo_t* cr, const PictureScene& scene, const StepValues& step, ArrowCells& arrows, LabelBoxes& labels) {
    const ArrowScale scale = page_arrows(scene, step);
    if (!(scale.fastest > 0.0) || !std::isfinite(scale.fastest)) return;
    const ArrowGrid grid = grid_of(scene.frame);
    arrows.taken.assign(grid.columns * grid.rows, 0);
    // The arrows keep clear of what was there before them; one arrow a
    // cell keeps them clear of each other well enough (and checking each
    // against all before it would cost the square of their number).
    const std::size_t before = labels.taken().size();
    for (const ElementShape& element : scene.cells.active) {
        const double v = speed_of(step, element);
        const double length = scale.length(v);
        if (!(length > 0.0)) continue;
        const auto e = static_cast<std::size_t>(element.element - 1);
        const Point at = centroid(scene, element);
        const Point d{step.VXE[e] / v, -step.VYE[e] / v};  // the page's y runs down
        const Box box = arrow_box(at, d, length);
        std::uint8_t* cell = cell_at(arrows, grid, at);
        if (cell == nullptr || *cell != 0 || !clear_of(box, labels.taken().first(before), labels.page())) continue;
        *cell = 1;
        labels.take(box);
        arrow_path(cr, at, d, length);
    }
    stroke_arrows(cr);
}

// The speed on top, the arrow below it pointing right, its tail at the
// area's left; a round speed whose arrow fits the area's width.
ArrowKey draw_arrow_key(cairo_t* cr, const PictureScene& scene, const StepValues& step, const Box& area) {
    const ArrowScale scale = page_arrows(scene, step);
    if (!(scale.fastest > 0.0) || !std::isfinite(scale.fastest)) return {};
    // Too long for the area: a slower round speed, down the 1, 2, 5 steps.
    double speed = key_speed(scale);
    for (int i = 0; i < 9 && speed > 0.0 && scale.length(speed) > area.width - 2.0; ++i) {
        const double mantissa = speed / std::pow(10.0, std::floor(std::log10(speed)));
        speed *= mantissa > 4.0 && mantissa < 9.0 ? 0.4 : 0.5;
    }
    const ArrowKey key{speed, speed > 0.0 ? speed_text(speed, scene.settings.units) : "flow direction"};
    const double length = scale.kind == VectorScale::Direction ? scale.shortest : scale.length(speed);
    set_font(cr, kKeyFont);
    const Box text = text_box(cr, key.text, {area.left, area.top}, Align::Left);
    const double arrow_y = std::floor(area.top + text.height + 8.0) + 0.5;  // on a pixel's middle: crisp
    if (!(length > 0.0) || length > area.width - 2.0 || arrow_y + 5.0 > area.bottom()) return {};
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    show(cr, key.text, {area.left, area.top - (text.top - area.top)}, Align::Left);
    arrow_path(cr, {area.left + 1.0 + length / 2.0, arrow_y}, {1.0, 0.0}, length);
    stroke_arrows(cr);
    return key;
}

}  // namespace korva
