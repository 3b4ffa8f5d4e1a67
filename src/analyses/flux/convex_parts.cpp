#include "analyses/flux/convex_parts.h"

#include <algorithm>
#include <map>
#include <utility>

#include "analyses/common/element_shape.h"

namespace korva {

namespace {

using Side = std::pair<std::int32_t, std::int32_t>;  // node numbers, lower first

Side side_of(const ElementShape& s, std::int32_t i) {
    const std::int32_t a = s.node[static_cast<std::size_t>(i)];
    const std::int32_t b = s.node[static_cast<std::size_t>((i + 1) % s.corners)];
    return {std::min(a, b), std::max(a, b)};
}

// How many elements of the flow region have each side.
std::map<Side, int> side_counts(const std::vector<ElementShape>& shapes) {
    std::map<Side, int> counts;
    for (const ElementShape& s : shapes) {
        for (std::int32_t i = 0; i < s.corners; ++i) ++counts[side_of(s, i)];
    }
    return counts;
}

double turn(const ElementShape& s, std::int32_t i) {
    const auto at = [&](std::int32_t k) { return static_cast<std::size_t>((k + s.corners) % s.corners); };
    const double ax = s.x[at(i)] - s.x[at(i - 1)], ay = s.y[at(i)] - s.y[at(i - 1)];
    const double bx = s.x[at(i + 1)] - s.x[at(i)], by = s.y[at(i + 1)] - s.y[at(i)];
    return ax * by - ay * bx;
}

double twice_area(const ConvexPart& p) {
    double sum = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(p.corners); ++i) {
        const std::size_t j = (i + 1) % static_cast<std::size_t>(p.corners);
        sum += p.x[i] * p.y[j] - p.x[j] * p.y[i];
    }
    return sum;
}

// The part through the shape's corners `order`, whose side k runs from
// order[k] to order[k + 1] and counts `shares[k]`; turned counter-clockwise.
ConvexPart part_of(const ElementShape& s, const std::vector<std::int32_t>& order, const std::vector<double>& shares) {
    ConvexPart p;
    p.element = s.element;
    p.corners = static_cast<std::int32_t>(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        p.x[k] = s.x[static_cast<std::size_t>(order[k])];
        p.y[k] = s.y[static_cast<std::size_t>(order[k])];
        p.side_share[k] = shares[k];
    }
    if (twice_area(p) < 0.0) {
        // Reversed: corner k becomes n-1-k, side k (k to k+1) becomes side n-2-k.
        const std::size_t n = order.size();
        std::reverse(p.x.begin(), p.x.begin() + static_cast<std::ptrdiff_t>(n));
        std::reverse(p.y.begin(), p.y.begin() + static_cast<std::ptrdiff_t>(n));
        std::array<double, 4> shares_reversed{};
        for (std::size_t k = 0; k < n; ++k) shares_reversed[(2 * n - 2 - k) % n] = p.side_share[k];
        p.side_share = shares_reversed;
    }
    return p;
}

void add_parts(const ElementShape& s, const std::map<Side, int>& counts, std::vector<ConvexPart>& parts) {
    std::vector<double> share;
    for (std::int32_t i = 0; i < s.corners; ++i) share.push_back(1.0 / counts.at(side_of(s, i)));
    double area = 0.0;
    for (std::int32_t i = 0; i < s.corners; ++i) {
        const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>((i + 1) % s.corners);
        area += s.x[a] * s.y[b] - s.x[b] * s.y[a];
    }
    if (area == 0.0) return;  // no inside for water to pass through
    std::int32_t reflex = -1;
    if (s.corners == 4) {
        for (std::int32_t i = 0; i < 4; ++i) {
            if (turn(s, i) * area < 0.0) reflex = i;
        }
    }
    if (reflex < 0) {
        std::vector<std::int32_t> order;
        for (std::int32_t i = 0; i < s.corners; ++i) order.push_back(i);
        parts.push_back(part_of(s, order, share));
        return;
    }
    // Split along the diagonal from the reflex corner, which lies inside;
    // a piece along it counts half in each triangle.
    const auto r = [&](std::int32_t k) { return (reflex + k) % 4; };
    const auto side = [&](std::int32_t k) { return share[static_cast<std::size_t>(r(k))]; };
    parts.push_back(part_of(s, {r(0), r(1), r(2)}, {side(0), side(1), 0.5}));
    parts.push_back(part_of(s, {r(0), r(2), r(3)}, {0.5, side(2), side(3)}));
}

}  // namespace

std::vector<ConvexPart> convex_parts(const Mesh& mesh) {
    const std::vector<ElementShape> shapes = flow_region(mesh);
    const std::map<Side, int> counts = side_counts(shapes);
    std::vector<ConvexPart> parts;
    for (const ElementShape& s : shapes) add_parts(s, counts, parts);
    return parts;
}

}  // namespace korva
