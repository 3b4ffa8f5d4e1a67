#include "analyses/probe/shape_functions.h"

#include <cmath>

#include "model/element_area.h"
#include "model/local_frame.h"

namespace korva {

namespace {

// The element's corners and the point, relative to the element.
struct LocalElement {
    std::array<LocalPoint, 4> corner{};
    LocalPoint point;
};

// Written so that a weight that is not a number fails the test too.
bool at_least(double value, double low) { return value >= low; }

std::optional<ShapeWeights> triangle_weights(const LocalElement& e, double tolerance) {
    const double ax = e.corner[1].u - e.corner[0].u, ay = e.corner[1].v - e.corner[0].v;
    const double bx = e.corner[2].u - e.corner[0].u, by = e.corner[2].v - e.corner[0].v;
    const std::array<LocalPoint, 3> from_first{{{0.0, 0.0}, {ax, ay}, {bx, by}}};
    const double twice_area = twice_signed_area(from_first);
    if (twice_area == 0.0) return std::nullopt;
    const double px = e.point.u - e.corner[0].u, py = e.point.v - e.corner[0].v;
    const double l2 = (px * by - bx * py) / twice_area;
    const double l3 = (ax * py - px * ay) / twice_area;
    const double l1 = 1.0 - l2 - l3;
    if (!at_least(l1, -tolerance) || !at_least(l2, -tolerance) || !at_least(l3, -tolerance)) return std::nullopt;
    return ShapeWeights{l1, l2, l3, 0.0};
}

// dN/dξ and dN/dη of the bilinear functions.
constexpr std::array<double, 4> kXiSign{-1.0, 1.0, 1.0, -1.0};
constexpr std::array<double, 4> kEtaSign{-1.0, -1.0, 1.0, 1.0};

struct Isoparametric {
    double xi = 0.0;
    double eta = 0.0;
};

// Newton's method from the centre; converges in a few steps for a point in
// or near a convex quadrilateral. In the element's own coordinates every
// number is of order one, so the steps shrink to rounding (about 1e-16)
// wherever the element lies. nullopt when it does not settle.
std::optional<Isoparametric> invert_bilinear(const LocalElement& e) {
    constexpr int kMaxIterations = 40;
    constexpr double kSettled = 1e-12;
    Isoparametric p;
    double step = INFINITY;
    for (int iteration = 0; iteration < kMaxIterations && step > kSettled; ++iteration) {
        const ShapeWeights n = bilinear(p.xi, p.eta);
        double rx = -e.point.u, ry = -e.point.v, xxi = 0, xeta = 0, yxi = 0, yeta = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            rx += n[i] * e.corner[i].u;
            ry += n[i] * e.corner[i].v;
            const double dxi = 0.25 * kXiSign[i] * (1.0 + kEtaSign[i] * p.eta);
            const double deta = 0.25 * kEtaSign[i] * (1.0 + kXiSign[i] * p.xi);
            xxi += dxi * e.corner[i].u;
            yxi += dxi * e.corner[i].v;
            xeta += deta * e.corner[i].u;
            yeta += deta * e.corner[i].v;
        }
        const double det = xxi * yeta - xeta * yxi;
        if (det == 0.0 || !std::isfinite(det)) return std::nullopt;
        const double dxi = (yeta * rx - xeta * ry) / det;
        const double deta = (xxi * ry - yxi * rx) / det;
        p.xi -= dxi;
        p.eta -= deta;
        step = std::abs(dxi) + std::abs(deta);
        if (!(std::abs(p.xi) <= 1e3 && std::abs(p.eta) <= 1e3)) return std::nullopt;
    }
    // Rounding can keep the last steps near 1e-15 on a distorted element.
    if (!(step <= 1e3 * kSettled)) return std::nullopt;
    return p;
}

}  // namespace

ShapeWeights bilinear(double xi, double eta) {
    ShapeWeights n{};
    for (std::size_t i = 0; i < 4; ++i) n[i] = 0.25 * (1.0 + kXiSign[i] * xi) * (1.0 + kEtaSign[i] * eta);
    return n;
}

std::optional<ShapeWeights> shape_weights(const ElementShape& shape, double x, double y, double tolerance) {
    const LocalFrame frame(shape);
    LocalElement e;
    e.point = frame.local(x, y);
    // The corners lie in [-1, 1]²: a point beyond (or not a number) is outside.
    const double reach = 1.0 + 2.0 * tolerance;
    if (!(std::abs(e.point.u) <= reach && std::abs(e.point.v) <= reach)) return std::nullopt;
    for (std::size_t i = 0; i < static_cast<std::size_t>(shape.corners); ++i) e.corner[i] = frame.local(shape.x[i], shape.y[i]);
    if (shape.corners == 3) return triangle_weights(e, tolerance);
    const auto local = invert_bilinear(e);
    if (!local || std::abs(local->xi) > 1.0 + tolerance || std::abs(local->eta) > 1.0 + tolerance) return std::nullopt;
    return bilinear(local->xi, local->eta);
}

}  // namespace korva
