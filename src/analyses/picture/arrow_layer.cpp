// The flow: an arrow per active element at its centroid, the element's
// velocity to scale, the fastest about one element wide. On a dense mesh
// the page is cut into small cells and each cell gets one arrow at most.
#include <algorithm>
#include <cmath>

#include "analyses/picture/picture_scene.h"

namespace korva {

namespace {

constexpr double kCell = 18.0;  // pixels

struct ArrowGrid {
    std::size_t columns;
    std::size_t rows;
};

ArrowGrid grid_of(const PictureFrame& frame) {
    return {static_cast<std::size_t>(std::ceil(frame.width() / kCell)) + 1,
            static_cast<std::size_t>(std::ceil(frame.height() / kCell)) + 1};
}

double fastest(const PictureScene& scene, const StepValues& step) {
    double most = 0.0;
    for (const ElementShape& element : scene.cells.active) {
        const auto e = static_cast<std::size_t>(element.element - 1);
        const double v = std::hypot(step.VXE[e], step.VYE[e]);
        if (std::isfinite(v)) most = std::max(most, v);
    }
    return most;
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

// Whether the cell under `at` is still free (and takes it).
bool take_cell(ArrowCells& arrows, const ArrowGrid& grid, Point at) {
    if (!(at.x >= 0.0 && at.y >= 0.0)) return false;
    const auto column = static_cast<std::size_t>(at.x / kCell);
    const auto row = static_cast<std::size_t>(at.y / kCell);
    if (column >= grid.columns || row >= grid.rows) return false;
    std::uint8_t& cell = arrows.taken[row * grid.columns + column];
    return cell == 0 && (cell = 1) != 0;
}

// Centred on `at`, pointing along `d` (a unit vector on the page).
void arrow_path(cairo_t* cr, Point at, Point d, double length) {
    const Point tail{at.x - d.x * length / 2.0, at.y - d.y * length / 2.0};
    const Point tip{at.x + d.x * length / 2.0, at.y + d.y * length / 2.0};
    const double head = std::min(6.0, length * 0.35);
    cairo_move_to(cr, tail.x, tail.y);
    cairo_line_to(cr, tip.x, tip.y);
    cairo_move_to(cr, tip.x - head * (d.x - 0.5 * d.y), tip.y - head * (d.y + 0.5 * d.x));
    cairo_line_to(cr, tip.x, tip.y);
    cairo_line_to(cr, tip.x - head * (d.x + 0.5 * d.y), tip.y - head * (d.y - 0.5 * d.x));
}

}  // namespace

void draw_arrows(cairo_t* cr, const PictureScene& scene, const StepValues& step, ArrowCells& arrows) {
    const double most = fastest(scene, step);
    if (!(most > 0.0) || !std::isfinite(most)) return;
    const ArrowGrid grid = grid_of(scene.frame);
    arrows.taken.assign(grid.columns * grid.rows, 0);
    const double longest = std::clamp(std::sqrt(scene.cells.mean_area) * scene.frame.scale(), 8.0, 3.0 * kCell);
    for (const ElementShape& element : scene.cells.active) {
        const auto e = static_cast<std::size_t>(element.element - 1);
        const double v = std::hypot(step.VXE[e], step.VYE[e]);
        const double length = longest * v / most;
        if (!(length >= 1.0) || !take_cell(arrows, grid, centroid(scene, element))) continue;
        // The page's y runs down.
        arrow_path(cr, centroid(scene, element), {step.VXE[e] / v, -step.VYE[e] / v}, length);
    }
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void draw_arrow_key(cairo_t*, const PictureScene&, const StepValues&, const Box&) {}

}  // namespace korva
