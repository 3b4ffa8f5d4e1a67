// The hydraulic gradient from the shape functions: exact for a field the
// shape functions hold, in every frame the model may lie in, and none for
// an element of no area.
#include "model/head_gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "model/element_shape.h"
#include "support/mesh_builder.h"

namespace korva {
namespace {

// Where the model lies: x' = origin + scale x (likewise y).
struct Frame {
    const char* name;
    double origin;
    double scale;
};

constexpr Frame kFrames[] = {{"as drawn", 0.0, 1.0},    {"moved by 1e6", 1e6, 1.0},  {"in cm", 0.0, 0.01},
                             {"hundreds of m", 0.0, 300.0}, {"cm moved by 1e6", 1e6, 0.01}};

void place(Mesh& mesh, const Frame& frame) {
    for (std::int32_t k = 0; k < mesh.nodes(); ++k) {
        mesh.X[k] = frame.origin + frame.scale * mesh.X[k];
        mesh.Y[k] = frame.origin + frame.scale * mesh.Y[k];
    }
}

void expect_near_relative(const HeadGradient& got, double gx, double gy, double relative) {
    const double tolerance = relative * std::hypot(gx, gy);
    EXPECT_NEAR(got.x, gx, tolerance);
    EXPECT_NEAR(got.y, gy, tolerance);
}

// h = 5 + b (x' - origin) + c (y' - origin), stored as P = h - Y as the
// file holds it: the gradient is (b, c) in every active element, at its
// centroid and anywhere in a quadrilateral.
TEST(HeadGradient, ALinearFieldGivesItsGradientInEveryElementAndFrame) {
    constexpr double b = 0.3;
    constexpr double c = -0.125;
    constexpr double kPoints[][2] = {{0.0, 0.0}, {0.5, -0.25}, {-1.0, 1.0}, {1.0, 1.0}, {-0.9, -0.7}};
    for (const Frame& frame : kFrames) {
        SCOPED_TRACE(frame.name);
        const std::unique_ptr<Mesh> mesh = testing::mixed_grid();
        place(*mesh, frame);
        auto step = std::make_unique<Step>();
        for (std::int32_t k = 0; k < mesh->nodes(); ++k) {
            const double h = 5.0 + b * (mesh->X[k] - frame.origin) + c * (mesh->Y[k] - frame.origin);
            step->P[k] = h - mesh->Y[k];
        }
        int elements = 0;
        for (const ElementShape& shape : flow_region(*mesh)) {
            SCOPED_TRACE("element " + std::to_string(shape.element));
            ++elements;
            const CornerValues h = corner_total_heads(shape, *mesh, *step);
            expect_near_relative(element_gradient(shape, h), b, c, 1e-6);
            for (const auto& at : kPoints) expect_near_relative(gradient_at(shape, h, at[0], at[1]), b, c, 1e-6);
        }
        EXPECT_EQ(elements, 5);
    }
}

// The trapezoid (0,0) (2,0) (2,2) (0,1): x = 1 + ξ, y = (1 + η)(3 + ξ)/4,
// so ξ = x - 1 and η = 4y/(2 + x) - 1, whose gradients are (1, 0) and
// (-(1 + η)/(3 + ξ), 4/(3 + ξ)). The bilinear field h = ξη + η (corner
// values 0, -2, 2, 0) has the gradient η∇ξ + (1 + ξ)∇η =
// (η - (1 + ξ)(1 + η)/(3 + ξ), 4(1 + ξ)/(3 + ξ)); on the model scaled by s
// it is that over s.
TEST(HeadGradient, ABilinearFieldOnADistortedQuadrilateralFollowsItsJacobian) {
    struct Case {
        double xi, eta, gx, gy;
    };
    constexpr Case kCases[] = {
        {0.0, 0.0, -1.0 / 3.0, 4.0 / 3.0},
        {0.5, -0.5, -5.0 / 7.0, 12.0 / 7.0},
        {1.0, 1.0, 0.0, 2.0},
        {-1.0, -1.0, -1.0, 0.0},
        {-0.5, 0.75, 0.75 - 0.5 * 1.75 / 2.5, 2.0 / 2.5},
    };
    const CornerValues h{0.0, -2.0, 2.0, 0.0};
    for (const Frame& frame : kFrames) {
        SCOPED_TRACE(frame.name);
        ElementShape quad{1, 4, {1, 2, 3, 4}, {0.0, 2.0, 2.0, 0.0}, {0.0, 0.0, 2.0, 1.0}};
        for (std::size_t j = 0; j < 4; ++j) {
            quad.x[j] = frame.origin + frame.scale * quad.x[j];
            quad.y[j] = frame.origin + frame.scale * quad.y[j];
        }
        for (const Case& at : kCases) {
            SCOPED_TRACE("at " + std::to_string(at.xi) + ", " + std::to_string(at.eta));
            expect_near_relative(gradient_at(quad, h, at.xi, at.eta), at.gx / frame.scale, at.gy / frame.scale, 1e-6);
        }
    }
}

TEST(HeadGradient, AnElementOfNoAreaOrAHeadNotANumberGivesNone) {
    struct Case {
        const char* what;
        ElementShape shape;
        CornerValues h;
    };
    const Case kCases[] = {
        {"a triangle on a line", {1, 3, {1, 2, 3, 3}, {0.0, 1.0, 2.0, 0.0}, {0.0, 1.0, 2.0, 0.0}}, {0.0, 1.0, 2.0, 0.0}},
        {"a triangle on a point", {1, 3, {1, 2, 3, 3}, {1e6, 1e6, 1e6, 0.0}, {3.0, 3.0, 3.0, 0.0}}, {0.0, 1.0, 2.0, 0.0}},
        {"a quadrilateral on a line", {1, 4, {1, 2, 3, 4}, {0.0, 1.0, 2.0, 3.0}, {0.0, 0.0, 0.0, 0.0}}, {0.0, 1.0, 2.0, 3.0}},
        {"a corner at no number", {1, 3, {1, 2, 3, 3}, {0.0, NAN, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}}, {0.0, 1.0, 2.0, 0.0}},
        {"a triangle's head not a number", {1, 3, {1, 2, 3, 3}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}}, {0.0, NAN, 2.0, 0.0}},
        {"a quadrilateral's head not a number", {1, 4, {1, 2, 3, 4}, {0.0, 1.0, 1.0, 0.0}, {0.0, 0.0, 1.0, 1.0}}, {0.0, 1.0, 2.0, NAN}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const HeadGradient g = element_gradient(c.shape, c.h);
        EXPECT_TRUE(std::isnan(g.x));
        EXPECT_TRUE(std::isnan(g.y));
        EXPECT_TRUE(std::isnan(magnitude(g)));
    }
}

}  // namespace
}  // namespace korva
