#include "analyses/probe/shape_functions.h"

#include <cmath>

namespace korva {

namespace {

std::optional<ShapeWeights> triangle_weights(const ElementShape& s, double x, double y, double tolerance) {
    const double ax = s.x[1] - s.x[0], ay = s.y[1] - s.y[0];
    const double bx = s.x[2] - s.x[0], by = s.y[2] - s.y[0];
    const double twice_area = ax * by - bx * ay;
    if (twice_area == 0.0) return std::nullopt;
    const double px = x - s.x[0], py = y - s.y[0];
    const double l2 = (px * by - bx * py) / twice_area;
    const double l3 = (ax * py - px * ay) / twice_area;
    const double l1 = 1.0 - l2 - l3;
    if (l1 < -tolerance || l2 < -tolerance || l3 < -tolerance) return std::nullopt;
    return ShapeWeights{l1, l2, l3, 0.0};
}

// dN/dξ and dN/dη of the bilinear functions.
constexpr std::array<double, 4> kXiSign{-1.0, 1.0, 1.0, -1.0};
constexpr std::array<double, 4> kEtaSign{-1.0, -1.0, 1.0, 1.0};

struct LocalPoint {
    double xi = 0.0;
    double eta = 0.0;
};

// Newton's method from the centre; converges in a few steps for a point in
// or near a convex quadrilateral. nullopt when it does not settle.
std::optional<LocalPoint> invert_bilinear(const ElementShape& s, double x, double y) {
    constexpr int kMaxIterations = 30;
    LocalPoint p;
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        const ShapeWeights n = bilinear(p.xi, p.eta);
        double rx = -x, ry = -y, xxi = 0, xeta = 0, yxi = 0, yeta = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            rx += n[i] * s.x[i];
            ry += n[i] * s.y[i];
            const double dxi = 0.25 * kXiSign[i] * (1.0 + kEtaSign[i] * p.eta);
            const double deta = 0.25 * kEtaSign[i] * (1.0 + kXiSign[i] * p.xi);
            xxi += dxi * s.x[i];
            yxi += dxi * s.y[i];
            xeta += deta * s.x[i];
            yeta += deta * s.y[i];
        }
        const double det = xxi * yeta - xeta * yxi;
        if (det == 0.0 || !std::isfinite(det)) return std::nullopt;
        const double dxi = (yeta * rx - xeta * ry) / det;
        const double deta = (xxi * ry - yxi * rx) / det;
        p.xi -= dxi;
        p.eta -= deta;
        if (std::abs(dxi) + std::abs(deta) < 1e-14) return p;
        if (std::abs(p.xi) > 1e3 || std::abs(p.eta) > 1e3) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

ShapeWeights bilinear(double xi, double eta) {
    ShapeWeights n{};
    for (std::size_t i = 0; i < 4; ++i) n[i] = 0.25 * (1.0 + kXiSign[i] * xi) * (1.0 + kEtaSign[i] * eta);
    return n;
}

std::optional<ShapeWeights> shape_weights(const ElementShape& shape, double x, double y, double tolerance) {
    if (shape.corners == 3) return triangle_weights(shape, x, y, tolerance);
    const auto local = invert_bilinear(shape, x, y);
    if (!local || std::abs(local->xi) > 1.0 + tolerance || std::abs(local->eta) > 1.0 + tolerance) return std::nullopt;
    return bilinear(local->xi, local->eta);
}

}  // namespace korva
