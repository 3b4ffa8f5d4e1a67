#include "analyses/picture/field_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "analyses/picture/colour_map.h"

namespace korva {

namespace {

std::uint32_t byte_of(double c) { return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0)); }

// An edge from a to b, as a x + b y + c >= 0 on the triangle's side.
struct Edge {
    double a;
    double b;
    double c;
    double slack;  // a hair of distance, in the edge function's units
};

Edge edge_of(Point from, Point to) {
    const double a = -(to.y - from.y);
    const double b = to.x - from.x;
    return {a, b, -(a * from.x + b * from.y), 1e-7 * std::hypot(a, b)};
}

// Narrows [left, right] to the centres on the inner side of `e` along the
// row at `y`; false when none is.
bool narrow(const Edge& e, double y, double& left, double& right) {
    const double k = e.b * y + e.c + e.slack;
    if (e.a > 0.0) left = std::max(left, -k / e.a);
    else if (e.a < 0.0) right = std::min(right, -k / e.a);
    else if (k < 0.0) return false;
    return left <= right;
}

}  // namespace

ColourTable::ColourTable() {
    for (std::size_t i = 0; i < kEntries; ++i) {
        const Rgb c = value_colour(static_cast<double>(i) / static_cast<double>(kEntries - 1));
        pixels_[i] = 0xFF000000u | byte_of(c.r) << 16 | byte_of(c.g) << 8 | byte_of(c.b);
    }
}

void raster_triangle(const PixelImage& image, const Box& clip, const std::array<Point, 3>& at,
                     const std::array<double, 3>& place, const ColourTable& colours) {
    std::array<Point, 3> p = at;
    std::array<double, 3> t = place;
    for (const Point& q : p) {
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return;
    }
    const Point d1{p[1].x - p[0].x, p[1].y - p[0].y};
    const Point d2{p[2].x - p[0].x, p[2].y - p[0].y};
    double area2 = d1.x * d2.y - d1.y * d2.x;
    if (!(std::fabs(area2) > 0.0) || !std::isfinite(area2)) return;
    // The same turn for every triangle: the inner side of each edge is its left.
    if (area2 < 0.0) {
        std::swap(p[1], p[2]);
        std::swap(t[1], t[2]);
        area2 = -area2;
    }
    const Point e1{p[1].x - p[0].x, p[1].y - p[0].y};
    const Point e2{p[2].x - p[0].x, p[2].y - p[0].y};
    const double dt1 = t[1] - t[0];
    const double dt2 = t[2] - t[0];
    const double gx = (dt1 * e2.y - dt2 * e1.y) / area2;
    const double gy = (dt2 * e1.x - dt1 * e2.x) / area2;
    const Edge edges[3] = {edge_of(p[0], p[1]), edge_of(p[1], p[2]), edge_of(p[2], p[0])};
    // Pixels whose centres lie in the clip and the image.
    const double clip_left = std::max(clip.left, 0.0);
    const double clip_right = std::min(clip.right(), static_cast<double>(image.width));
    const double low_y = std::max({std::min({p[0].y, p[1].y, p[2].y}), clip.top, 0.0});
    const double high_y = std::min({std::max({p[0].y, p[1].y, p[2].y}), clip.bottom(), static_cast<double>(image.height)});
    if (!(low_y <= high_y)) return;
    const int first_row = static_cast<int>(std::ceil(low_y - 0.5));
    const int last_row = std::min(static_cast<int>(std::floor(high_y - 0.5)), image.height - 1);
    for (int row = std::max(first_row, 0); row <= last_row; ++row) {
        const double y = row + 0.5;
        double left = clip_left;  // of the centres
        double right = clip_right;
        bool inside = true;
        for (const Edge& e : edges) inside = inside && narrow(e, y, left, right);
        if (!inside) continue;
        const int first = std::max(static_cast<int>(std::ceil(left - 0.5)), 0);
        const int last = std::min(static_cast<int>(std::floor(right - 0.5)), image.width - 1);
        if (first > last) continue;
        double value = t[0] + gx * (first + 0.5 - p[0].x) + gy * (y - p[0].y);
        auto* pixel = image.data + static_cast<std::ptrdiff_t>(row) * image.stride + static_cast<std::ptrdiff_t>(first) * 4;
        for (int x = first; x <= last; ++x, pixel += 4, value += gx) {
            const std::uint32_t colour = colours.at(value);
            std::memcpy(pixel, &colour, sizeof colour);
        }
    }
}

}  // namespace korva
