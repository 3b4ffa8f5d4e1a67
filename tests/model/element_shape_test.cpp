// The flow region's rule on a small mesh: which elements are placed (corners
// naming nodes at finite coordinates), which of them belong to the flow
// region (active too), and which are counted as not finite; and the
// coordinates relative to an element, the same in every frame.
#include "model/element_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "model/local_frame.h"
#include "support/mesh_builder.h"

namespace korva {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

struct RuleCase {
    const char* name;
    std::function<void(Mesh&)> change;  // to the mixed grid
    std::int32_t element;
    bool placed;
    bool in_flow_region;
    std::int64_t not_finite;  // active elements of the mesh with a corner not finite
};

const RuleCase kRules[] = {
    {"active quadrilateral", [](Mesh&) {}, 1, true, true, 0},
    {"active triangle", [](Mesh&) {}, 3, true, true, 0},
    {"inactive triangle", [](Mesh&) {}, 6, true, false, 0},
    {"corner at NaN", [](Mesh& m) { m.X[2] = kNaN; }, 2, false, false, 1},
    {"corner at infinity", [](Mesh& m) { m.Y[2] = -kInfinity; }, 2, false, false, 1},
    {"inactive with a corner at NaN is not counted", [](Mesh& m) { m.X[6] = kNaN; }, 6, false, false, 0},
    {"corner naming node 0", [](Mesh& m) { testing::set_element(m.elements, 2, {{2, 3, 6, 0}, 2}); }, 2, false, false, 0},
    {"corner beyond the last node", [](Mesh& m) { testing::set_element(m.elements, 2, {{2, 3, 10, 5}, 2}); }, 2, false,
     false, 0},
    {"NaN at a node no element uses", [](Mesh& m) {
         m.NUMNP = 10;
         m.X[9] = kNaN;
     }, 1, true, true, 0},
};

TEST(ElementShape, TheFlowRegionsRule) {
    for (const RuleCase& c : kRules) {
        SCOPED_TRACE(c.name);
        auto mesh = testing::mixed_grid();
        c.change(*mesh);
        EXPECT_EQ(placed_shape(*mesh, c.element).has_value(), c.placed);
        EXPECT_EQ(element_shape(*mesh, c.element).has_value(), c.in_flow_region);
        EXPECT_EQ(elements_not_finite(*mesh), c.not_finite);
        std::int32_t listed = 0;
        for (const ElementShape& s : flow_region(*mesh)) listed += s.element == c.element ? 1 : 0;
        EXPECT_EQ(listed, c.in_flow_region ? 1 : 0);
    }
}

// Element 3 of the mixed grid: the triangle of nodes 4, 5, 8 at (0,1) (1,1) (1,2).
TEST(ElementShape, CornersByNodeNumberFromOne) {
    auto mesh = testing::mixed_grid();
    const auto s = element_shape(*mesh, 3);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->element, 3);
    EXPECT_EQ(s->corners, 3);
    EXPECT_EQ(s->node, (std::array<std::int32_t, 4>{4, 5, 8, 0}));
    EXPECT_EQ(s->x, (std::array<double, 4>{0, 1, 1, 0}));
    EXPECT_EQ(s->y, (std::array<double, 4>{1, 1, 2, 0}));
    std::vector<std::int32_t> numbers;
    for (const ElementShape& shape : flow_region(*mesh)) numbers.push_back(shape.element);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
}

TEST(ElementShape, NotFiniteWarning) {
    EXPECT_EQ(not_finite_warning(0), "");
    EXPECT_EQ(not_finite_warning(1), "1 active element has a corner whose coordinates are not finite numbers and "
                                     "is left out of the flow region");
    EXPECT_EQ(not_finite_warning(2), "2 active elements have a corner whose coordinates are not finite numbers and "
                                     "are left out of the flow region");
}

// A quadrilateral of corners (0,0) (4,0) (5,3) (1,2) in grid units, placed
// at (x0, y0) with cells of `size`: its first corner is the origin of the
// frame and its largest extent from there (5) spans [-1, 1], so a point at
// grid (u, v) lies at (u, v) / 5 whatever the frame.
TEST(LocalFrame, TheSameLocalCoordinatesInEveryFrame) {
    const double u[] = {0, 4, 5, 1}, v[] = {0, 0, 3, 2};
    for (const double x0 : {0.0, -1e6, 1e6, 5e5}) {
        for (const double size : {0.01, 1.0, 37.0, 500.0}) {
            SCOPED_TRACE(::testing::Message() << "offset " << x0 << " size " << size);
            double x[4], y[4];
            for (int i = 0; i < 4; ++i) x[i] = x0 + size * u[i], y[i] = -x0 + size * v[i];
            const LocalFrame frame(x, y, 4);
            EXPECT_NEAR(frame.half_size(), 2.5 * size, 2.5 * size * kRelativeTolerance);
            for (int i = 0; i < 4; ++i) {
                const LocalPoint p = frame.local(x[i], y[i]);
                EXPECT_NEAR(p.u, u[i] / 5.0, kRelativeTolerance);
                EXPECT_NEAR(p.v, v[i] / 5.0, kRelativeTolerance);
            }
        }
    }
}

TEST(LocalFrame, DifferencesBeyondTheRangeOfDoubles) {
    EXPECT_EQ(scaled_difference(3.0, 1.0, 2.0), 1.0);
    // 1.7e308 - (-1.7e308) overflows; in units of 1e308 it is 3.4.
    EXPECT_NEAR(scaled_difference(1.7e308, -1.7e308, 1e308), 3.4, 1e-12);
    // An element of one point: any unit shows it.
    const double x[] = {2.0, 2.0, 2.0}, y[] = {1.0, 1.0, 1.0};
    EXPECT_EQ(LocalFrame(x, y, 3).half_size(), 1.0);
}

}  // namespace
}  // namespace korva
