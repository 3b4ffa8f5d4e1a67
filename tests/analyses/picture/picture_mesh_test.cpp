// The picture's view of the mesh, by the model's rules: the flow region
// coloured, the inactive elements shown beside it, their corners by node
// number from 1 at the nodes' coordinates, the elements it cannot draw left
// out and counted, and the extent of what it draws, in every frame.
#include "analyses/picture/picture_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "support/mesh_builder.h"

namespace korva {
namespace {

std::vector<std::int32_t> numbers(const std::vector<ElementShape>& elements) {
    std::vector<std::int32_t> list;
    for (const ElementShape& e : elements) list.push_back(e.element);
    return list;
}

std::unique_ptr<PictureMesh> collected(const Mesh& mesh) {
    auto cells = std::make_unique<PictureMesh>();
    collect_picture_mesh(mesh, *cells);
    return cells;
}

// The mixed grid (see support/mesh_builder.h): elements 1-5 active (MAT 1,
// 2, 1, 1, 3), 6 inactive; node 7 a corner of element 6 alone.
TEST(PictureMesh, ActiveAndInactiveElementsWithTheirCorners) {
    const auto mesh = testing::mixed_grid();
    const auto cells = collected(*mesh);
    EXPECT_EQ(numbers(cells->active), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(numbers(cells->inactive), (std::vector<std::int32_t>{6}));
    EXPECT_EQ(cells->materials, (std::vector<std::int32_t>{1, 2, 3}));
    // Element 5: the triangle of nodes 5, 9, 8 at (1,1) (2,2) (1,2).
    const ElementShape& five = cells->active[4];
    EXPECT_EQ(five.corners, 3);
    EXPECT_EQ(triangle_count(five), 1);
    EXPECT_EQ(corner_node(five, 1), 8u);
    EXPECT_EQ(corner_at(five, 1).x, 2.0);
    EXPECT_EQ(corner_at(five, 2).y, 2.0);
    EXPECT_EQ(triangle_count(cells->active[0]), 2);
    EXPECT_EQ(cells->coloured, (std::vector<std::uint8_t>{1, 1, 1, 1, 1, 1, 0, 1, 1}));
    EXPECT_EQ(cells->left_out, 0);
    EXPECT_EQ(cells->not_finite, 0);
    // Two unit squares and three half squares.
    EXPECT_DOUBLE_EQ(cells->mean_area, (1.0 + 1.0 + 0.5 + 0.5 + 0.5) / 5.0);
    EXPECT_EQ(cells->extent.low.x, 0.0);
    EXPECT_EQ(cells->extent.low.y, 0.0);
    EXPECT_EQ(cells->extent.high.x, 2.0);
    EXPECT_EQ(cells->extent.high.y, 2.0);
}

// The flow region's edge: the sides of active elements that no other
// active element shares, also those along an inactive element (6: 4-8).
TEST(PictureMesh, TheOutlineIsTheSidesMetOnce) {
    const auto mesh = testing::mixed_grid();
    const auto cells = collected(*mesh);
    std::set<std::pair<std::int32_t, std::int32_t>> sides;
    for (const ElementSide& side : cells->outline) {
        const ElementShape& element = cells->active[side.element];
        const std::int32_t a = element.node[side.corner];
        const std::int32_t b = element.node[static_cast<std::size_t>((side.corner + 1) % element.corners)];
        sides.emplace(std::min(a, b), std::max(a, b));
    }
    EXPECT_EQ(cells->outline.size(), sides.size()) << "each side once";
    EXPECT_EQ(sides, (std::set<std::pair<std::int32_t, std::int32_t>>{{1, 2}, {1, 4}, {2, 3}, {3, 6}, {4, 8}, {6, 9}, {8, 9}}));
}

// What cannot be drawn. Node 3 (at (2,0)) is a corner of element 2 alone.
TEST(PictureMesh, ElementsLeftOutAndCounted) {
    struct Case {
        const char* name;
        void (*change)(Mesh&);
        std::vector<std::int32_t> active;
        std::vector<std::int32_t> inactive;
        std::int64_t left_out;
        std::int64_t not_finite;
    };
    const Case cases[] = {
        {"a corner at NaN", [](Mesh& m) { m.X[2] = std::nan(""); }, {1, 3, 4, 5}, {6}, 0, 1},
        {"a corner at infinity", [](Mesh& m) { m.Y[2] = -std::numeric_limits<double>::infinity(); }, {1, 3, 4, 5}, {6}, 0, 1},
        {"a corner naming no node", [](Mesh& m) { testing::set_element(m.elements, 2, {{2, 3, 6, 0}, 2}); }, {1, 3, 4, 5},
         {6}, 1, 0},
        {"an inactive element at NaN, not counted", [](Mesh& m) { m.Y[6] = std::nan(""); }, {1, 2, 3, 4, 5}, {}, 0, 0},
        {"an element of no area, skipped", [](Mesh& m) { testing::set_element(m.elements, 2, {{2, 3, 3, 3}, 2}); },
         {1, 3, 4, 5}, {6}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = testing::mixed_grid();
        c.change(*mesh);
        const auto cells = collected(*mesh);
        EXPECT_EQ(numbers(cells->active), c.active);
        EXPECT_EQ(numbers(cells->inactive), c.inactive);
        EXPECT_EQ(cells->left_out, c.left_out);
        EXPECT_EQ(cells->not_finite, c.not_finite);
        EXPECT_EQ(cells->not_finite, elements_not_finite(*mesh));
    }
}

// The mixed grid moved and scaled: the same elements, the extent where the
// corners went, and the mean area the cell's size squared times the grid's.
TEST(PictureMesh, TheSameViewInEveryFrame) {
    for (const double x0 : {0.0, 1e6, -5e5}) {
        for (const double size : {0.01, 1.0, 500.0}) {
            SCOPED_TRACE(::testing::Message() << "offset " << x0 << " cell " << size);
            auto mesh = testing::mixed_grid();
            for (std::int32_t n = 0; n < mesh->NUMNP; ++n) {
                mesh->X[n] = x0 + size * mesh->X[n];
                mesh->Y[n] = -x0 + size * mesh->Y[n];
            }
            const auto cells = collected(*mesh);
            EXPECT_EQ(numbers(cells->active), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
            EXPECT_EQ(numbers(cells->inactive), (std::vector<std::int32_t>{6}));
            EXPECT_NEAR(cells->mean_area, 0.7 * size * size, 1e-7 * size * size);
            EXPECT_EQ(cells->extent.low.x, x0);
            EXPECT_EQ(cells->extent.high.x, x0 + size * 2.0);
            EXPECT_EQ(cells->extent.low.y, -x0);
            EXPECT_EQ(cells->extent.high.y, -x0 + size * 2.0);
        }
    }
}

// Nothing to draw: the first node at finite coordinates gives the page its
// place; with no such node, the unit square.
TEST(PictureMesh, ExtentWithNoElementDrawn) {
    auto mesh = testing::mixed_grid();
    mesh->NUMEL = 0;
    mesh->X[0] = std::nan("");
    const auto cells = collected(*mesh);
    EXPECT_TRUE(cells->active.empty());
    EXPECT_EQ(cells->extent.low.x, 1.0);  // node 2
    EXPECT_EQ(cells->extent.high.x, 1.0);
    EXPECT_EQ(cells->extent.low.y, 0.0);
    mesh->NUMNP = 1;
    const auto none = collected(*mesh);
    EXPECT_EQ(none->extent.low.x, 0.0);
    EXPECT_EQ(none->extent.high.x, 1.0);
    EXPECT_EQ(none->extent.high.y, 1.0);
}

}  // namespace
}  // namespace korva
