/*
 * Builds element shapes from the mesh, gathers the flow region from them and measures distances to
 * a shape. element_shape puts the activity test before placed_shape, and flow_region keeps what it
 * accepts; elements_not_finite counts the active elements that are lost through their coordinates
 * alone. distance_to needs only a finished shape.
 */
#include "model/element_shape.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace korva {

std::optional<ElementShape> placed_shape(const Mesh& mesh, std::int32_t e) {
    const ElementTable& table = mesh.elements;
    ElementShape shape;
    shape.element = e;
    shape.corners = table.corner_count(e);
    for (std::int32_t j = 0; j < shape.corners; ++j) {
        const std::int32_t n = table.NODE(e, j + 1);
        // Must come before X and Y are read, since n - 1 is their index; one bad corner rejects
        // the whole element.
        if (n < 1 || n > mesh.nodes()) return std::nullopt;
        const auto at = static_cast<std::size_t>(j);
        shape.node[at] = n;
        shape.x[at] = mesh.X[n - 1];
        shape.y[at] = mesh.Y[n - 1];
        if (!std::isfinite(shape.x[at]) || !std::isfinite(shape.y[at])) return std::nullopt;
    }
    return shape;
}

std::optional<ElementShape> element_shape(const Mesh& mesh, std::int32_t e) {
    if (!mesh.elements.active(e)) return std::nullopt;
    return placed_shape(mesh, e);
}

// Corner numbers are not range-checked here, so the caller must have tested corners_name_nodes
// first, as the order of the && in elements_not_finite does.
bool corners_finite(const Mesh& mesh, std::int32_t e) {
    for (std::int32_t j = 1; j <= mesh.elements.corner_count(e); ++j) {
        const auto n = static_cast<std::size_t>(mesh.elements.NODE(e, j) - 1);
        if (!std::isfinite(mesh.X[n]) || !std::isfinite(mesh.Y[n])) return false;
    }
    return true;
}

std::int64_t elements_not_finite(const Mesh& mesh) {
    std::int64_t count = 0;
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        if (mesh.elements.active(e) && mesh.corners_name_nodes(e) && !corners_finite(mesh, e)) ++count;
    }
    return count;
}

std::string not_finite_warning(std::int64_t count) {
    if (count == 0) return {};
    const bool one = count == 1;
    return std::to_string(count) + (one ? " active element has" : " active elements have") +
           " a corner whose coordinates are not finite numbers and " + (one ? "is" : "are") +
           " left out of the flow region";
}

std::vector<ElementShape> flow_region(const Mesh& mesh) {
    std::vector<ElementShape> shapes;
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        if (auto shape = element_shape(mesh, e)) shapes.push_back(*shape);
    }
    return shapes;
}

namespace {

// t is the foot of the perpendicular as a fraction of the segment, held to its ends. For (5, 1)
// and the segment (0, 0) to (4, 0), t is 20 / 16 = 1.25, cut to 1, and the distance is hypot(1,
// 1), about 1.41. A segment of no length takes t = 0 and avoids the division.
double distance_to_segment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Even-odd rule: also right for a quadrilateral that is not convex.
bool inside(const ElementShape& s, double x, double y) {
    bool in = false;
    for (std::int32_t i = 0, j = s.corners - 1; i < s.corners; j = i++) {
        const auto a = static_cast<std::size_t>(i);
        const auto b = static_cast<std::size_t>(j);
        // The first test passes only edges whose ends lie on different sides of y, so the division
        // never meets a horizontal edge.
        if ((s.y[a] > y) != (s.y[b] > y) && x < (s.x[b] - s.x[a]) * (y - s.y[a]) / (s.y[b] - s.y[a]) + s.x[a]) in = !in;
    }
    return in;
}

}  // namespace

double distance_to(const ElementShape& shape, double x, double y) {
    // The edges alone would give an inner point its distance to the border, so the inside test has
    // to come first.
    if (inside(shape, x, y)) return 0.0;
    double nearest = INFINITY;
    for (std::int32_t i = 0; i < shape.corners; ++i) {
        const auto a = static_cast<std::size_t>(i);
        const auto b = static_cast<std::size_t>((i + 1) % shape.corners);
        nearest = std::min(nearest, distance_to_segment(x, y, shape.x[a], shape.y[a], shape.x[b], shape.y[b]));
    }
    return nearest;
}

}  // namespace korva
