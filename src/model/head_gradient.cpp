#include "model/head_gradient.h"

#include "model/local_frame.h"
#include "model/nodal_fields.h"

namespace korva {

namespace {

// The Jacobian's determinant below this (in the element's own units, where
// a fair element's is of order one) is an element of no area to rounding:
// its gradient would be rounding noise blown up.
constexpr double kLeastDeterminant = kRelativeTolerance;

// The gradient from the chain rule: (h_ξ, h_η) = J (h_x, h_y), J the rows
// (x_ξ, y_ξ) and (x_η, y_η); every length in the frame's units.
HeadGradient solved(double x_xi, double y_xi, double x_eta, double y_eta, double h_xi, double h_eta, double unit) {
    const double det = x_xi * y_eta - x_eta * y_xi;
    if (!(std::abs(det) > kLeastDeterminant)) return {};
    const double gx = (y_eta * h_xi - y_xi * h_eta) / det;
    const double gy = (x_xi * h_eta - x_eta * h_xi) / det;
    return {gx / unit, gy / unit};
}

}  // namespace

CornerValues corner_total_heads(const ElementShape& shape, const Mesh& mesh, const Step& step) {
    CornerValues h{};
    for (std::size_t j = 0; j < static_cast<std::size_t>(shape.corners); ++j) {
        const std::int32_t k = shape.node[j] - 1;
        h[j] = total_head(step.P[k], mesh.Y[k]);
    }
    return h;
}

HeadGradient gradient_at(const ElementShape& shape, const CornerValues& h, double xi, double eta) {
    const LocalFrame frame(shape);
    // LocalFrame's unit: the element's largest extent from its first corner.
    const double unit = 2.0 * frame.half_size();
    std::array<LocalPoint, 4> c{};
    std::array<double, 4> dh{};
    for (std::size_t j = 0; j < static_cast<std::size_t>(shape.corners); ++j) {
        c[j] = frame.local(shape.x[j], shape.y[j]);
        dh[j] = h[j] - h[0];
    }
    if (shape.corners == 3) return solved(c[1].u, c[1].v, c[2].u, c[2].v, dh[1], dh[2], unit);
    // dN/dξ and dN/dη of the bilinear functions, corners in order.
    double x_xi = 0.0, y_xi = 0.0, x_eta = 0.0, y_eta = 0.0, h_xi = 0.0, h_eta = 0.0;
    for (std::size_t j = 0; j < 4; ++j) {
        const double s = corner_xi(static_cast<int>(j));
        const double t = corner_eta(static_cast<int>(j));
        const double n_xi = 0.25 * s * (1.0 + t * eta);
        const double n_eta = 0.25 * t * (1.0 + s * xi);
        x_xi += n_xi * c[j].u;
        y_xi += n_xi * c[j].v;
        x_eta += n_eta * c[j].u;
        y_eta += n_eta * c[j].v;
        h_xi += n_xi * dh[j];
        h_eta += n_eta * dh[j];
    }
    return solved(x_xi, y_xi, x_eta, y_eta, h_xi, h_eta, unit);
}

}  // namespace korva
