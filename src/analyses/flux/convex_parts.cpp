#include "analyses/flux/convex_parts.h"

#include <algorithm>
#include <map>
#include <utility>

#include "model/element_area.h"
#include "model/element_shape.h"
#include "model/local_frame.h"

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

// The corners relative to the element: the tests of winding and of reflex
// corners below work for every finite size and place.
using LocalCorners = std::array<LocalPoint, 4>;

LocalCorners local_corners(const ElementShape& s) {
    const LocalFrame frame(s);
    LocalCorners c{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(s.corners); ++i) c[i] = frame.local(s.x[i], s.y[i]);
    return c;
}

double turn(const LocalCorners& c, std::int32_t corners, std::int32_t i) {
    const auto at = [&](std::int32_t k) { return static_cast<std::size_t>((k + corners) % corners); };
    const double ax = c[at(i)].u - c[at(i - 1)].u, ay = c[at(i)].v - c[at(i - 1)].v;
    const double bx = c[at(i + 1)].u - c[at(i)].u, by = c[at(i + 1)].v - c[at(i)].v;
    return ax * by - ay * bx;
}

double twice_area(const LocalCorners& c, const std::vector<std::int32_t>& order) {
    LocalCorners in_order{};
    for (std::size_t k = 0; k < order.size(); ++k) in_order[k] = c[static_cast<std::size_t>(order[k])];
    return twice_signed_area({in_order.data(), order.size()});
}

// The part through the shape's corners `order`, whose side k runs from
// order[k] to order[k + 1] and counts `shares[k]`; turned counter-clockwise.
ConvexPart part_of(const ElementShape& s, const LocalCorners& c, const std::vector<std::int32_t>& order,
                   const std::vector<double>& shares) {
    ConvexPart p;
    p.element = s.element;
    p.corners = static_cast<std::int32_t>(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        p.x[k] = s.x[static_cast<std::size_t>(order[k])];
        p.y[k] = s.y[static_cast<std::size_t>(order[k])];
        p.side_share[k] = shares[k];
    }
    if (twice_area(c, order) < 0.0) {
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
    const LocalCorners c = local_corners(s);
    std::vector<std::int32_t> order;
    for (std::int32_t i = 0; i < s.corners; ++i) order.push_back(i);
    const double area = twice_area(c, order);
    if (area == 0.0) return;  // no inside for water to pass through
    std::int32_t reflex = -1;
    if (s.corners == 4) {
        for (std::int32_t i = 0; i < 4; ++i) {
            if (turn(c, 4, i) * area < 0.0) reflex = i;
        }
    }
    if (reflex < 0) {
        parts.push_back(part_of(s, c, order, share));
        return;
    }
    // Split along the diagonal from the reflex corner, which lies inside;
    // a piece along it counts half in each triangle.
    const auto r = [&](std::int32_t k) { return (reflex + k) % 4; };
    const auto side = [&](std::int32_t k) { return share[static_cast<std::size_t>(r(k))]; };
    parts.push_back(part_of(s, c, {r(0), r(1), r(2)}, {side(0), side(1), 0.5}));
    parts.push_back(part_of(s, c, {r(0), r(2), r(3)}, {0.5, side(2), side(3)}));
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
