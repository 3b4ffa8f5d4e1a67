// Finding the element that holds a point through the grid of buckets: the
// same answer as trying every element, the lowest element number on a
// shared edge, nothing in an inactive element or outside the mesh.
#include "analyses/probe/element_locator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/mesh_builder.h"

namespace korva {
namespace {

struct Expected {
    double x, y;
    std::int32_t element;  // 0: outside the flow region
};

TEST(ElementLocator, FindsTheLowestElementThatHoldsThePoint) {
    const auto mesh = testing::mixed_grid();
    const ElementLocator locator(*mesh);
    // The point (1.0, 0.25) lies on the side elements 1 and 2 share and goes to 1. The point 1e-6
    // left of the mesh must miss, so any tolerance in the search has to stay below that.
    const Expected cases[] = {
        {0.5, 0.5, 1},   {1.0, 0.25, 1},  {1.5, 0.5, 2},  {2.0, 1.0, 2},  {1.75, 1.5, 4},
        {1.25, 1.75, 5}, {1.5, 1.5, 4},   {0.5, 1.25, 3}, {0.0, 0.0, 1},  {1.0, 2.0, 3},
        {0.25, 1.75, 0},  // the inactive triangle
        {3.0, 0.5, 0},   {-1e-6, 0.5, 0}, {1.0, 2.0001, 0},
    };
    for (const Expected& c : cases) {
        const auto found = locator.locate(c.x, c.y);
        EXPECT_EQ(found ? found->element->element : 0, c.element) << c.x << "," << c.y;
    }
}

TEST(ElementLocator, MeasuresTheWayToTheNearestActiveElement) {
    const auto mesh = testing::mixed_grid();
    const ElementLocator locator(*mesh);
    // Element 2 ends at x = 2, so the way from x = 3 is 1.
    const NearestElement right = locator.nearest(3.0, 0.5);
    EXPECT_EQ(right.element, 2);
    EXPECT_DOUBLE_EQ(right.distance, 1.0);
    // The point lies in the inactive triangle, which is passed over; the nearest active side is
    // the diagonal y = x + 1 of element 3, at |0.1 - 1.9 + 1| / sqrt(2).
    const NearestElement in_inactive = locator.nearest(0.1, 1.9);
    EXPECT_EQ(in_inactive.element, 3);
    EXPECT_NEAR(in_inactive.distance, 0.8 / std::sqrt(2.0), 1e-15);
}

TEST(ElementLocator, FindsNothingWithoutActiveElements) {
    // Repeating the third corner makes a triangle, and the 0 after the corners makes it inactive.
    const auto mesh = testing::mesh_of({{0, 0}, {1, 0}, {0, 1}}, {{{1, 2, 3, 3}, 0}});
    const ElementLocator locator(*mesh);
    EXPECT_FALSE(locator.locate(0.2, 0.2).has_value());
    EXPECT_EQ(locator.nearest(0.2, 0.2).element, 0);
}

// A distorted grid of quadrilaterals and triangles: the buckets give what
// trying every element in order gives, for points inside, on edges, at
// nodes and outside.
TEST(ElementLocator, AgreesWithTryingEveryElement) {
    constexpr int kColumns = 23, kRows = 17;
    std::vector<std::pair<double, double>> nodes;
    for (int j = 0; j <= kRows; ++j) {
        // The shift in x depends on the row alone and the shift in y on the column alone, so
        // neighbours stay 1.5 apart along x and 0.8 along y, and no cell folds over.
        for (int i = 0; i <= kColumns; ++i) nodes.emplace_back(i * 1.5 + 0.3 * std::sin(j * 1.7), j * 0.8 + 0.2 * std::cos(i * 2.3));
    }
    std::vector<testing::ElementRow> elements;
    const auto node = [](int i, int j) { return j * (kColumns + 1) + i + 1; };
    for (int j = 0; j < kRows; ++j) {
        for (int i = 0; i < kColumns; ++i) {
            // In a split cell only the lower triangle takes this value: cell (0, 0) has an
            // inactive triangle beside an active one.
            const std::int32_t mat = (i * 7 + j) % 11 == 0 ? 0 : 1;
            if ((i + j) % 5 == 0) {
                elements.push_back({{node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i + 1, j + 1)}, mat});
                elements.push_back({{node(i, j), node(i + 1, j + 1), node(i, j + 1), node(i, j + 1)}, 1});
            } else {
                elements.push_back({{node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)}, mat});
            }
        }
    }
    const auto mesh = testing::mesh_of(nodes, elements);
    const ElementLocator locator(*mesh);
    const std::vector<ElementShape> region = flow_region(*mesh);
    int found = 0;
    const auto check = [&](double x, double y) {
        std::int32_t expected = 0;
        for (const ElementShape& s : region) {
            // The first hit wins, which gives the lowest number as long as the region is in
            // element order; the tolerance lets points on a side count.
            if (shape_weights(s, x, y, 1e-9)) {
                expected = s.element;
                break;
            }
        }
        const auto located = locator.locate(x, y);
        EXPECT_EQ(located ? located->element->element : 0, expected) << x << "," << y;
        found += expected != 0;
    };
    for (int k = 0; k < 1500; ++k) {
        // Fractional parts of multiples spread the points evenly and repeatably over x from -1 to
        // 36 and y from -1 to 15, a little beyond the grid on each side.
        check(-1.0 + 37.0 * std::fmod(k * 0.6180339887, 1.0), -1.0 + 16.0 * std::fmod(k * 0.7548776662, 1.0));
    }
    for (std::int32_t n = 0; n + 1 < mesh->NUMNP; ++n) {
        check(mesh->X[n], mesh->Y[n]);
        // Mostly the middle of a side; from a row's last node to the next row's first (24 to 25),
        // a point far inside the grid.
        check(0.5 * (mesh->X[n] + mesh->X[n + 1]), 0.5 * (mesh->Y[n] + mesh->Y[n + 1]));
    }
    // Guards against a test that passes because nearly all points fall outside.
    EXPECT_GT(found, 800);
}

}  // namespace
}  // namespace korva
