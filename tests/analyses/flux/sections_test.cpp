// Discharge through lines under a uniform velocity, where it is known
// exactly: (v · n) × length over the part of the line inside the flow
// region, n the unit normal to the right of travel (water crossing from the
// line's left to its right counts positive).
#include "analyses/flux/sections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/failure.h"
#include "support/mesh_builder.h"

namespace korva {
namespace {

constexpr double kVx = 0.3, kVy = -1.7;

// `columns` x `rows` cells of 1.5 x 1 from the origin; every third cell is
// two triangles; the cells listed in `inactive` get MAT 0.
std::unique_ptr<Mesh> grid(int columns, int rows, const std::vector<int>& inactive = {}) {
    std::vector<std::pair<double, double>> nodes;
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= columns; ++i) nodes.emplace_back(1.5 * i, j);
    }
    const auto node = [&](int i, int j) { return j * (columns + 1) + i + 1; };
    std::vector<testing::ElementRow> elements;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const int cell = j * columns + i;
            const std::int32_t mat = std::find(inactive.begin(), inactive.end(), cell) != inactive.end() ? 0 : 1;
            if (cell % 3 == 2) {
                elements.push_back({{node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i + 1, j + 1)}, mat});
                elements.push_back({{node(i, j), node(i + 1, j + 1), node(i, j + 1), node(i, j + 1)}, mat});
            } else {
                elements.push_back({{node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)}, mat});
            }
        }
    }
    return testing::mesh_of(nodes, elements);
}

std::unique_ptr<Step> uniform_step(const Mesh& mesh) {
    auto step = std::make_unique<Step>();
    for (std::int32_t e = 0; e < mesh.NUMEL; ++e) {
        step->VXE[e] = kVx;
        step->VYE[e] = kVy;
    }
    return step;
}

struct LineCase {
    const char* name;
    std::vector<Vertex> vertices;
    double inside;  // the length inside the flow region
};

// On grid(6, 4): x from 0 to 9, y from 0 to 4.
const LineCase kLines[] = {
    {"horizontal", {{0.2, 2.5}, {8.9, 2.5}}, 8.7},
    {"vertical", {{4.0, 0.0}, {4.0, 4.0}}, 4.0},
    {"oblique_across_many", {{0.1, 0.3}, {8.8, 3.9}}, std::hypot(8.7, 3.6)},
    {"through_nodes", {{0.0, 0.0}, {6.0, 4.0}}, std::hypot(6.0, 4.0)},
    {"along_inner_sides", {{3.0, 0.0}, {3.0, 4.0}}, 4.0},
    {"along_a_row_of_sides", {{9.0, 2.0}, {0.0, 2.0}}, 9.0},
    {"along_the_border", {{0.0, 4.0}, {9.0, 4.0}}, 9.0},
    {"along_diagonals", {{3.0, 0.0}, {4.5, 1.0}}, std::hypot(1.5, 1.0)},
    {"polyline", {{0.5, 0.5}, {8.0, 0.5}, {8.0, 3.5}, {1.0, 1.0}}, 7.5 + 3.0 + std::hypot(7.0, 2.5)},
    {"partly_outside", {{-2.0, 1.5}, {11.0, 1.5}}, 9.0},
    {"wholly_outside", {{-2.0, 5.0}, {11.0, 6.0}}, 0.0},
};

// The discharge through the inside part of a line of one direction.
double expected_discharge(const LineCase& c) {
    const Vertex& a = c.vertices.front();
    const Vertex& b = c.vertices.back();
    if (c.vertices.size() == 2) {
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        return (kVx * (b.y - a.y) - kVy * (b.x - a.x)) * (length > 0 ? c.inside / length : 0.0);
    }
    double sum = 0.0;  // a polyline wholly inside
    for (std::size_t k = 0; k + 1 < c.vertices.size(); ++k) {
        sum += kVx * (c.vertices[k + 1].y - c.vertices[k].y) - kVy * (c.vertices[k + 1].x - c.vertices[k].x);
    }
    return sum;
}

TEST(Sections, GiveTheExactDischargeOfAUniformVelocity) {
    const auto mesh = grid(6, 4);
    const auto step = uniform_step(*mesh);
    for (const LineCase& c : kLines) {
        const std::vector<Section> sections = cut_sections(*mesh, {{c.name, c.vertices}});
        ASSERT_EQ(sections.size(), 1u);
        const Section& s = sections[0];
        EXPECT_NEAR(s.length - s.outside, c.inside, 1e-12) << c.name;
        const Discharge d = discharge(s, *step);
        EXPECT_NEAR(d.signed_total, expected_discharge(c), 1e-12) << c.name;
        // One direction of flow through a straight line: nothing to cancel.
        if (c.vertices.size() == 2) {
            EXPECT_NEAR(d.absolute_total, std::abs(d.signed_total), 1e-12) << c.name;
        }
    }
}

TEST(Sections, CountCrossingsFromLeftToRightPositive) {
    const auto mesh = grid(2, 2);
    auto step = uniform_step(*mesh);
    for (std::int32_t e = 0; e < mesh->NUMEL; ++e) {
        step->VXE[e] = 2.0;  // towards +x
        step->VYE[e] = 0.0;
    }
    // Travelling up (+y), the left is -x: the water crosses to the right.
    const std::vector<Section> up_down = cut_sections(*mesh, {{"up", {{1.0, 0.5}, {1.0, 1.5}}}, {"down", {{1.0, 1.5}, {1.0, 0.5}}}});
    EXPECT_DOUBLE_EQ(discharge(up_down[0], *step).signed_total, 2.0);
    EXPECT_DOUBLE_EQ(discharge(up_down[1], *step).signed_total, -2.0);
    EXPECT_DOUBLE_EQ(discharge(up_down[1], *step).absolute_total, 2.0);
}

// A side two elements share counts half in each, whatever their
// velocities: the mean of the two.
TEST(Sections, SplitASharedSideBetweenItsTwoElements) {
    const auto mesh = grid(2, 1);  // elements 1 and 2, side x = 1.5 between them
    auto step = uniform_step(*mesh);
    step->VXE[0] = 1.0;
    step->VXE[1] = 3.0;
    const std::vector<Section> s = cut_sections(*mesh, {{"side", {{1.5, 1.0}, {1.5, 0.0}}}});
    ASSERT_EQ(s[0].pieces.size(), 2u);
    EXPECT_EQ(s[0].pieces[0].element, 1);
    EXPECT_EQ(s[0].pieces[1].element, 2);
    EXPECT_DOUBLE_EQ(discharge(s[0], *step).signed_total, -2.0);
}

TEST(Sections, CountLinesThroughInactiveElementsAsOutside) {
    const auto mesh = grid(3, 1, {1});  // the middle cell inactive
    const auto step = uniform_step(*mesh);
    const std::vector<Section> s = cut_sections(*mesh, {{"across", {{0.0, 0.5}, {4.5, 0.5}}}});
    EXPECT_DOUBLE_EQ(s[0].outside, 1.5);
    EXPECT_NEAR(discharge(s[0], *step).signed_total, -kVy * 3.0, 1e-14);
    // Along the sides of the inactive cell: its active neighbours count whole.
    const std::vector<Section> border = cut_sections(*mesh, {{"border", {{1.5, 0.0}, {1.5, 1.0}}}});
    EXPECT_DOUBLE_EQ(border[0].outside, 0.0);
    EXPECT_NEAR(discharge(border[0], *step).signed_total, kVx, 1e-14);
}

// A quadrilateral with a reflex corner at (1, 0.5): no convex clipping of
// the whole would do.
TEST(Sections, ClipAgainstAQuadrilateralWithAReflexCorner) {
    const auto mesh = testing::mesh_of({{0, 0}, {2, 0}, {2, 2}, {1, 0.5}}, {{{1, 2, 3, 4}, 1}});
    auto step = std::make_unique<Step>();
    step->VYE[0] = 1.0;
    const std::vector<Section> s = cut_sections(*mesh, {{"low", {{-1, 0.25}, {3, 0.25}}},
                                                        {"high", {{-1, 1.0}, {3, 1.0}}},
                                                        {"diagonal", {{1, 0.5}, {2, 0}}}});
    EXPECT_NEAR(discharge(s[0], *step).signed_total, -1.5, 1e-14);
    EXPECT_NEAR(s[0].outside, 2.5, 1e-14);
    EXPECT_NEAR(discharge(s[1], *step).signed_total, -2.0 / 3.0, 1e-14);
    EXPECT_NEAR(discharge(s[2], *step).signed_total, -1.0, 1e-14);
    EXPECT_DOUBLE_EQ(s[2].outside, 0.0);
}

// grid(6, 4) moved up to 10^6 and scaled from cells of 1 cm to 500 m: every
// line of the table gives the length inside times the frame's scale, and
// the discharge of the same velocity times it too.
TEST(Sections, TheSameAnswersInEveryFrame) {
    struct Frame {
        double x0, y0, size;
    };
    const Frame frames[] = {{1e3, 1e3, 1},     {1e6, 1e6, 1},    {5e5, 1e2, 1},   {0, 0, 0.01},
                            {1e6, 1e6, 0.01},  {5e5, 1e2, 0.01}, {0, 0, 500},     {1e6, -1e6, 500}};
    for (const Frame& f : frames) {
        auto mesh = grid(6, 4);
        for (std::int32_t n = 0; n < mesh->NUMNP; ++n) {
            mesh->X[n] = f.x0 + f.size * mesh->X[n];
            mesh->Y[n] = f.y0 + f.size * mesh->Y[n];
        }
        const auto step = uniform_step(*mesh);
        for (const LineCase& c : kLines) {
            std::vector<Vertex> moved;
            for (const Vertex& v : c.vertices) moved.push_back({f.x0 + f.size * v.x, f.y0 + f.size * v.y});
            const Section s = cut_sections(*mesh, {{c.name, moved}})[0];
            const double scale = f.size;  // of lengths, and of discharges at one velocity
            EXPECT_NEAR((s.length - s.outside) / scale, c.inside, 1e-7) << c.name << " size " << f.size << " at " << f.x0;
            EXPECT_NEAR(discharge(s, *step).signed_total / scale, expected_discharge(c), 1e-7) << c.name << " size " << f.size;
            double whole = 0.0;
            for (std::size_t k = 0; k + 1 < c.vertices.size(); ++k) {
                whole += std::hypot(c.vertices[k + 1].x - c.vertices[k].x, c.vertices[k + 1].y - c.vertices[k].y);
            }
            // Exactly zero for a line wholly inside: no warning of rounding.
            if (c.inside == whole) EXPECT_EQ(s.outside, 0.0) << c.name << " size " << f.size << " at " << f.x0;
            else EXPECT_NEAR(s.outside / scale, whole - c.inside, 1e-7) << c.name;
        }
    }
}

// Lines of huge but finite coordinates: the part inside the mesh is
// measured right (exactly along the axes; elsewhere as far as the rounding
// of ends that far away allows), or the line is refused when its length is
// beyond what a double holds; never a NaN.
TEST(Sections, LinesOfHugeCoordinates) {
    const auto mesh = grid(2, 1);  // x from 0 to 3, y from 0 to 1
    const auto step = uniform_step(*mesh);
    const Section vertical = cut_sections(*mesh, {{"v", {{0.5, -8e307}, {0.5, 8e307}}}})[0];
    EXPECT_DOUBLE_EQ(discharge(vertical, *step).signed_total, kVx * 1.0);
    EXPECT_DOUBLE_EQ(vertical.length, 1.6e308);
    const Section horizontal = cut_sections(*mesh, {{"h", {{8e307, 0.5}, {-8e307, 0.5}}}})[0];
    EXPECT_DOUBLE_EQ(discharge(horizontal, *step).signed_total, kVy * 3.0);
    const Section diagonal = cut_sections(*mesh, {{"d", {{-6e307, -6e307}, {6e307, 6e307}}}})[0];
    EXPECT_TRUE(std::isfinite(discharge(diagonal, *step).signed_total));
    for (const Vertex far : {Vertex{-1.7e308, -1.7e308}, Vertex{0.5, -1e308}}) {
        try {
            cut_sections(*mesh, {{"a", {far, {-far.x + (far.x == 0.5 ? 1.0 : 0.0), -far.y}}}});
            FAIL() << far.x;
        } catch (const Failure& f) {
            EXPECT_STREQ(f.what(), "korvaconv: line too long to measure: a (a length beyond the largest number, about 1.8e308)");
        }
    }
}

TEST(Sections, RefuseTwoLinesOfOneName) {
    const auto mesh = grid(1, 1);
    try {
        cut_sections(*mesh, {{"A", {{0, 0}, {1, 1}}}, {"A", {{0, 1}, {1, 0}}}});
        FAIL();
    } catch (const Failure& f) {
        EXPECT_STREQ(f.what(), "korvaconv: two lines of one name: A");
    }
}

}  // namespace
}  // namespace korva
