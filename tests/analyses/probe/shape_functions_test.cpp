// The shape functions at a point: fields the element's own functions hold
// come back exactly, on straight and distorted elements of either winding;
// the isoparametric map of a quadrilateral is inverted where it is not affine.
#include "analyses/probe/shape_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korva {
namespace {

// Points on a corner or edge may round to just outside the element. This slack lets them in, yet
// it is far below the smallest miss among the outside points, 0.01.
constexpr double kTolerance = 1e-9;

// Numbers the nodes 1, 2, ... in corner order, so the order given sets the winding. Callers pass
// three corners or four.
ElementShape shape_of(const std::vector<std::pair<double, double>>& corners) {
    ElementShape s;
    s.element = 1;
    s.corners = static_cast<std::int32_t>(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        s.node[i] = static_cast<std::int32_t>(i + 1);
        s.x[i] = corners[i].first;
        s.y[i] = corners[i].second;
    }
    return s;
}

// Interpolates f from its corner values alone. For a triangle the fourth weight is not read.
double at_corners(const ElementShape& s, const ShapeWeights& w, double (*f)(double, double)) {
    double sum = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(s.corners); ++i) sum += w[i] * f(s.x[i], s.y[i]);
    return sum;
}

// At (1,1) in the first triangle the weights are 5/12, 1/4 and 1/3 and the corner values 3, 11 and
// -12: 1.25 + 2.75 - 4 = 0, which is linear(1,1).
double linear(double x, double y) { return 3.0 + 2.0 * x - 5.0 * y; }

struct ElementCase {
    std::string name;
    std::vector<std::pair<double, double>> corners;
    std::vector<std::pair<double, double>> inside;   // interior, corners, edges
    std::vector<std::pair<double, double>> outside;
};

// The parallelogram's map is still affine; the distorted shape's is not, since its y has a ξη
// term. The clockwise entries list the same corners in reverse.
const std::vector<ElementCase> kElements = {
    {"triangle", {{0, 0}, {4, 0}, {0, 3}}, {{1, 1}, {0, 0}, {4, 0}, {2, 1.5}, {0, 1}}, {{3, 3}, {-0.1, 1}, {2, -0.01}}},
    {"triangle_clockwise", {{0, 0}, {0, 3}, {4, 0}}, {{1, 1}, {0, 3}, {2, 1.5}}, {{3, 3}, {5, 0}}},
    {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0.5, 0.5}, {0.1, 0.9}, {1, 1}, {1, 0.3}}, {{1.1, 0.5}, {0.5, -0.2}}},
    {"parallelogram", {{0, 0}, {2, 0}, {3, 1}, {1, 1}}, {{1.5, 0.5}, {2.9, 0.95}, {3, 1}, {2.5, 0.5}}, {{0.2, 0.9}, {2.5, 0}}},
    {"distorted", {{0, 0}, {4, 0}, {5, 3}, {1, 2}}, {{2, 1}, {4.5, 1.5}, {0.5, 1}, {3, 2.5}, {1, 2}}, {{0.2, 1.8}, {5, 0.5}, {3, 2.7}}},
    {"distorted_clockwise", {{1, 2}, {5, 3}, {4, 0}, {0, 0}}, {{2, 1}, {4.5, 1.5}, {3, 2.5}}, {{0.2, 1.8}, {3, 2.7}}},
};

class ElementShapes : public ::testing::TestWithParam<ElementCase> {};

TEST_P(ElementShapes, ReproduceLinearFieldsInsideAndRefuseOutside) {
    const ElementCase& c = GetParam();
    const ElementShape s = shape_of(c.corners);
    for (const auto& [x, y] : c.inside) {
        const auto w = shape_weights(s, x, y, kTolerance);
        ASSERT_TRUE(w.has_value()) << x << "," << y;
        EXPECT_NEAR(at_corners(s, *w, linear), linear(x, y), 1e-12) << x << "," << y;
        // Sums all four slots for triangles too, so an unused fourth weight must not upset the
        // total.
        EXPECT_NEAR(w->at(0) + w->at(1) + w->at(2) + w->at(3), 1.0, 1e-14);
    }
    for (const auto& [x, y] : c.outside) EXPECT_FALSE(shape_weights(s, x, y, kTolerance).has_value()) << x << "," << y;
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Elements, ElementShapes, ::testing::ValuesIn(kElements),
                         [](const auto& test) { return test.param.name; });

TEST(ShapeFunctions, AtACornerOnlyThatCornerCounts) {
    const ElementShape s = shape_of({{0, 0}, {4, 0}, {5, 3}, {1, 2}});
    for (std::size_t i = 0; i < 4; ++i) {
        const auto w = shape_weights(s, s.x[i], s.y[i], kTolerance);
        ASSERT_TRUE(w.has_value());
        for (std::size_t j = 0; j < 4; ++j) EXPECT_NEAR((*w)[j], i == j ? 1.0 : 0.0, 1e-14);
    }
}

// Points placed by the map itself at known (ξ, η): the inverse must find them.
TEST(ShapeFunctions, InvertsANonAffineQuadrilateral) {
    // Here x = 2.5 + 2ξ + 0.5η and y = 1.25 + 0.25ξ + 1.25η + 0.25ξη; (0.3, -0.7) lands on (2.75,
    // 0.3975).
    const ElementShape s = shape_of({{0, 0}, {4, 0}, {5, 3}, {1, 2}});
    for (const auto& [xi, eta] : std::vector<std::pair<double, double>>{{0.3, -0.7}, {-0.9, 0.9}, {0.99, 0.2}, {1, -1}, {-1, 0.5}}) {
        const ShapeWeights n = bilinear(xi, eta);
        double x = 0, y = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            x += n[i] * s.x[i];
            y += n[i] * s.y[i];
        }
        const auto w = shape_weights(s, x, y, kTolerance);
        ASSERT_TRUE(w.has_value()) << xi << "," << eta;
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR((*w)[i], n[i], 1e-13) << xi << "," << eta;
    }
}

// With sides along the axes, x depends on ξ alone and y on η alone, so xy is bilinear in (ξ, η)
// and comes back exactly. On a distorted element it would not.
TEST(ShapeFunctions, ReproduceABilinearFieldOnARectangle) {
    const ElementShape s = shape_of({{1, 2}, {3, 2}, {3, 5}, {1, 5}});
    const auto w = shape_weights(s, 2.2, 3.1, kTolerance);
    ASSERT_TRUE(w.has_value());
    EXPECT_NEAR(at_corners(s, *w, [](double x, double y) { return x * y; }), 2.2 * 3.1, 1e-13);
}

// Corner values that no linear field gives: along the shared edge both
// elements still interpolate between the edge's two nodes alone.
TEST(ShapeFunctions, GiveOneValueOnAnEdgeFromEitherSide) {
    const ElementShape left = shape_of({{0, 0}, {2, 0.5}, {2.5, 3}, {0, 2}});   // corners 1..4
    const ElementShape right = shape_of({{2, 0.5}, {4, 0}, {2.5, 3}});          // nodes of left's 2, -, 3
    // The edge's nodes hold 1 and 4 in both lists. The values 7, -3 and 11 belong to nodes off the
    // edge, so any weight leaking to them shows in the sums.
    const double left_values[] = {7, 1, 4, -3};
    const double right_values[] = {1, 11, 4};
    for (const double t : {0.0, 0.25, 0.6, 1.0}) {
        const double x = 2 + 0.5 * t, y = 0.5 + 2.5 * t;
        const auto wl = shape_weights(left, x, y, kTolerance);
        const auto wr = shape_weights(right, x, y, kTolerance);
        ASSERT_TRUE(wl && wr) << t;
        double from_left = 0, from_right = 0;
        for (std::size_t i = 0; i < 4; ++i) from_left += (*wl)[i] * left_values[i];
        for (std::size_t i = 0; i < 3; ++i) from_right += (*wr)[i] * right_values[i];
        EXPECT_NEAR(from_left, from_right, 1e-13) << t;
        // Agreement alone could hide an error common to both sides. At t = 0.6 the edge's weights
        // are 0.4 and 0.6, giving 0.4 + 2.4 = 2.8.
        EXPECT_NEAR(from_left, 1 + 3 * t, 1e-13) << t;
    }
}

// The corners lie on one line, so the area that barycentric weights are divided by is 0. The point
// asked for is itself a corner, so lying off the element cannot explain the refusal.
TEST(ShapeFunctions, RefuseADegenerateTriangle) {
    EXPECT_FALSE(shape_weights(shape_of({{0, 0}, {1, 1}, {2, 2}}), 1, 1, kTolerance).has_value());
}

}  // namespace
}  // namespace korva
