#include "analyses/phreatic/phreatic_lines.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/element_area.h"

namespace korva {

namespace {

Point end_point(const Segment& s, std::uint32_t end) { return (end & 1u) == 0 ? s.from : s.to; }

bool same(Point a, Point b) { return a.x == b.x && a.y == b.y; }

// Left to right; at one x, bottom to top.
bool before(Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

}  // namespace

PhreaticLines::PhreaticLines(const Mesh& mesh) {
    for (const ElementShape& element : flow_region(mesh)) {
        if (element_area(element) > 0.0L) elements_.push_back(element);
    }
    struct Edge {
        std::int32_t low;
        std::int32_t high;
        std::uint32_t slot;
    };
    std::vector<Edge> edges;
    side_of_.assign(elements_.size() * 6, kNone);
    for (std::size_t e = 0; e < elements_.size(); ++e) {
        const ElementShape& element = elements_[e];
        for (int t = 0; t < triangle_count(element); ++t) {
            for (int k = 0; k < 3; ++k) {
                const auto& corners = kElementTriangles[static_cast<std::size_t>(t)];
                const std::int32_t a = element.node[static_cast<std::size_t>(corners[static_cast<std::size_t>(k)])];
                const std::int32_t b = element.node[static_cast<std::size_t>(corners[static_cast<std::size_t>((k + 1) % 3)])];
                edges.push_back({std::min(a, b), std::max(a, b), static_cast<std::uint32_t>((e * 2 + static_cast<std::size_t>(t)) * 3 + static_cast<std::size_t>(k))});
            }
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) { return std::pair(x.low, x.high) < std::pair(y.low, y.high); });
    std::uint32_t sides = 0;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (i > 0 && (edges[i].low != edges[i - 1].low || edges[i].high != edges[i - 1].high)) ++sides;
        side_of_[edges[i].slot] = sides;
    }
    waiting_.assign(edges.empty() ? 0 : sides + 1, kNone);
}

// Joins `end` to the end waiting on `side`, or leaves it waiting there. A
// side that more than two pieces end on (elements laid over each other)
// joins them two by two.
void PhreaticLines::link(std::uint32_t end, std::uint32_t side) {
    std::uint32_t& waiting = waiting_[side];
    if (waiting == kNone) {
        waiting = end;
        touched_.push_back(side);
        return;
    }
    partner_[end] = waiting;
    partner_[waiting] = end;
    waiting = kNone;
}

// A point of the polyline from `begin` on, unless it repeats the last.
void PhreaticLines::add_point(Point p, std::size_t begin) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (points_.size() > begin && same(points_.back(), p)) return;
    points_.push_back(p);
}

// From the end `end` of a piece along the joined pieces, as far as they go.
void PhreaticLines::walk_from(std::uint32_t end) {
    const std::size_t begin = points_.size();
    while (end != kNone && used_[end / 2] == 0) {
        used_[end / 2] = 1;
        const Segment& s = segments_[end / 2];
        add_point(end_point(s, end), begin);
        add_point(end_point(s, end ^ 1u), begin);
        end = partner_[end ^ 1u];
    }
    close_piece(begin);
}

void PhreaticLines::close_piece(std::size_t begin) {
    if (points_.size() - begin < 2) {
        points_.resize(begin);
        return;
    }
    order_.push_back({begin, points_.size()});
    orient(order_.back());
}

void PhreaticLines::orient(Range piece) {
    const auto first = points_.begin() + static_cast<std::ptrdiff_t>(piece.begin);
    const auto last = points_.begin() + static_cast<std::ptrdiff_t>(piece.end);
    if (!same(*first, *(last - 1))) {
        // Towards increasing x; a line that does not rise along x beyond
        // rounding (vertical) runs upwards.
        const double dx = (last - 1)->x - first->x, dy = (last - 1)->y - first->y;
        const bool along_x = std::fabs(dx) > 1e-9 * (std::fabs(dx) + std::fabs(dy));
        if (along_x ? dx < 0.0 : dy < 0.0) std::reverse(first, last);
        return;
    }
    // Closed: the leftmost point first (written again at the end), anticlockwise.
    const auto leftmost = std::min_element(first, last - 1, before);
    std::rotate(first, leftmost, last - 1);
    *(last - 1) = *first;
    double twice_area = 0.0;
    for (auto p = first; p + 1 != last; ++p) twice_area += (p->x - first->x) * ((p + 1)->y - first->y) - ((p + 1)->x - first->x) * (p->y - first->y);
    if (twice_area < 0.0) std::reverse(first, last);
}

void PhreaticLines::trace(const NodeArray<double>& P) {
    segments_.clear();
    partner_.clear();
    points_.clear();
    order_.clear();
    march_level(
        elements_, P, 0.0, [](Point at) { return at; },
        [&](std::size_t e, int t, int lone, const Segment& piece) {
            const auto end = static_cast<std::uint32_t>(segments_.size() * 2);
            segments_.push_back(piece);
            partner_.push_back(kNone);
            partner_.push_back(kNone);
            const std::size_t triangle = (e * 2 + static_cast<std::size_t>(t)) * 3;
            link(end, side_of_[triangle + static_cast<std::size_t>(lone)]);
            link(end + 1, side_of_[triangle + static_cast<std::size_t>((lone + 2) % 3)]);
        });
    for (const std::uint32_t side : touched_) waiting_[side] = kNone;
    touched_.clear();
    used_.assign(segments_.size(), 0);
    // The open polylines from their loose ends, then the closed ones.
    for (std::uint32_t end = 0; end < partner_.size(); ++end) {
        if (partner_[end] == kNone && used_[end / 2] == 0) walk_from(end);
    }
    for (std::uint32_t s = 0; s < segments_.size(); ++s) {
        if (used_[s] == 0) walk_from(2 * s);
    }
    std::sort(order_.begin(), order_.end(), [&](const Range& a, const Range& b) { return before(points_[a.begin], points_[b.begin]); });
}

std::span<const Point> PhreaticLines::piece(std::size_t k) const {
    return std::span<const Point>(points_).subspan(order_[k].begin, order_[k].end - order_[k].begin);
}

}  // namespace korva
