// The area and the extent of elements in every frame: a table of shapes in
// grid units, each moved up to 10^6 from the origin and scaled from cells
// of 1 cm to 500 m. The area is the shape's own (from its formula) times
// the cell's size squared, within rounding relative to the element; the
// extent is the placed corners' lowest and highest, exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/element_area.h"
#include "model/mesh_extent.h"
#include "support/mesh_builder.h"

namespace korva {
namespace {

struct ShapeCase {
    const char* name;
    std::vector<std::pair<double, double>> corners;  // grid units, in order
    double area;                                     // in grid units, from its formula
};

const ShapeCase kShapes[] = {
    {"right triangle, legs 3 and 4", {{0, 0}, {3, 0}, {0, 4}}, 3.0 * 4.0 / 2.0},
    {"unit square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0},
    {"rectangle turned clockwise", {{0, 0}, {0, 2}, {5, 2}, {5, 0}}, 10.0},
    {"parallelogram, base 4 height 3", {{0, 0}, {4, 0}, {5, 3}, {1, 3}}, 12.0},
    {"dart (a reflex corner at (2,1))", {{0, 0}, {2, 1}, {4, 0}, {2, 4}}, 4.0 * 4.0 / 2.0 - 4.0 * 1.0 / 2.0},
    {"sliver triangle, base 1 height 1e-3", {{0, 0}, {1, 0}, {0.5, 1e-3}}, 1e-3 / 2.0},
    {"trapezoid, sides 2 and 6, height 3", {{0, 0}, {6, 0}, {4, 3}, {2, 3}}, (2.0 + 6.0) / 2.0 * 3.0},
};

struct Frame {
    double x0, y0;  // where the grid's origin goes
    double size;    // the length of a unit cell
};

const Frame kFrames[] = {{0, 0, 1},        {1e6, 1e6, 0.01}, {-1e6, 5e5, 0.01}, {1e6, -1e6, 500},
                         {5e5, 1e2, 0.37}, {0, 0, 0.01},     {1e3, 1e3, 500},   {-1e6, -1e6, 1}};

ElementShape placed(const ShapeCase& c, const Frame& f) {
    ElementShape s;
    s.element = 1;
    s.corners = static_cast<std::int32_t>(c.corners.size());
    for (std::size_t i = 0; i < c.corners.size(); ++i) {
        s.node[i] = static_cast<std::int32_t>(i + 1);
        s.x[i] = f.x0 + f.size * c.corners[i].first;
        s.y[i] = f.y0 + f.size * c.corners[i].second;
    }
    return s;
}

// Coordinates 10^6 from the origin are rounded to about 1e-10, a part in
// 1e8 of a cell of 1 cm: the area is right to 1e-7 of the square of the
// element's size there (a sliver's own area keeps fewer digits).
constexpr double kAreaTolerance = 1e-7;

double size_of(const ShapeCase& c) {
    Range u, v;
    for (const auto& [cu, cv] : c.corners) {
        u.add(cu);
        v.add(cv);
    }
    return std::max(u.max - u.min, v.max - v.min);
}

TEST(ShapesInFrames, AreaIsTheFormulasTimesTheCellSquared) {
    for (const Frame& f : kFrames) {
        for (const ShapeCase& c : kShapes) {
            SCOPED_TRACE(::testing::Message() << c.name << ", offset " << f.x0 << "," << f.y0 << ", cell " << f.size);
            const ElementShape s = placed(c, f);
            const double expected = c.area * f.size * f.size;
            const double tolerance = kAreaTolerance * std::pow(size_of(c) * f.size, 2);
            const auto area = static_cast<double>(element_area(s));
            EXPECT_NEAR(area, expected, tolerance);
            // The signed area in the element's frame: its sign is the winding.
            const LocalFrame frame(s);
            std::vector<LocalPoint> local;
            for (std::size_t i = 0; i < c.corners.size(); ++i) local.push_back(frame.local(s.x[i], s.y[i]));
            const double unit = 2.0 * frame.half_size();
            const double twice = twice_signed_area(local) * unit * unit;
            const bool clockwise = std::string(c.name).find("clockwise") != std::string::npos;
            EXPECT_NEAR(twice, (clockwise ? -2.0 : 2.0) * expected, 2.0 * tolerance);
        }
    }
}

TEST(ShapesInFrames, ExtentIsTheLowestAndHighestCorner) {
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(::testing::Message() << "offset " << f.x0 << "," << f.y0 << ", cell " << f.size);
        std::vector<ElementShape> shapes;
        double low_u = INFINITY, low_v = INFINITY, high_u = -INFINITY, high_v = -INFINITY;
        for (const ShapeCase& c : kShapes) {
            shapes.push_back(placed(c, f));
            for (const auto& [u, v] : c.corners) {
                low_u = std::min(low_u, u);
                high_u = std::max(high_u, u);
                low_v = std::min(low_v, v);
                high_v = std::max(high_v, v);
            }
        }
        const Extent extent = extent_of(shapes);
        // Placing a corner rounds monotonically: the lowest placed is the lowest's place.
        EXPECT_EQ(extent.low.x, f.x0 + f.size * low_u);
        EXPECT_EQ(extent.low.y, f.y0 + f.size * low_v);
        EXPECT_EQ(extent.high.x, f.x0 + f.size * high_u);
        EXPECT_EQ(extent.high.y, f.y0 + f.size * high_v);
        EXPECT_EQ(extent.x().min, extent.low.x);
        EXPECT_EQ(extent.y().max, extent.high.y);
    }
}

TEST(ShapesInFrames, AnEmptyExtentAndNodesNotFinite) {
    EXPECT_TRUE(Extent{}.empty());
    EXPECT_TRUE(extent_of({}).empty());
    Range range;
    EXPECT_TRUE(range.empty());
    range.add(std::nan(""));
    EXPECT_TRUE(range.empty());
    range.add(-2.5);
    range.add(7.0);
    EXPECT_EQ(range.min, -2.5);
    EXPECT_EQ(range.max, 7.0);

    // Nodes of the mixed grid (0..2 square) moved by 10^6, one at NaN, one at infinity.
    auto mesh = testing::mixed_grid();
    for (std::int32_t n = 0; n < mesh->NUMNP; ++n) mesh->X[n] += 1e6;
    mesh->X[8] = std::nan("");                                 // node 9, at (2, 2)
    mesh->Y[2] = std::numeric_limits<double>::infinity();      // node 3, at (2, 0)
    const Extent nodes = node_extent(*mesh);
    EXPECT_EQ(nodes.low.x, 1e6);
    EXPECT_EQ(nodes.high.x, 1e6 + 2.0);  // node 6 at (2, 1)
    EXPECT_EQ(nodes.low.y, 0.0);
    EXPECT_EQ(nodes.high.y, 2.0);
    EXPECT_EQ(nodes_not_finite(*mesh), 2);
    mesh->NUMNP = 0;
    EXPECT_TRUE(node_extent(*mesh).empty());
}

}  // namespace
}  // namespace korva
