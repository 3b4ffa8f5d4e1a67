// Contour lines where they are known exactly: a linear field cuts straight
// lines at the right places, neighbours meet without gaps (through corners
// on the level and across a saddle), and a quadrilateral is split the way
// the colour fill splits it.
#include "analyses/common/contours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "model/element_shape.h"

namespace korva {
namespace {

double linear(Point p) { return 2.0 * p.x + 3.0 * p.y - 1.0; }

Corner at(double x, double y) { return {{x, y}, linear({x, y})}; }

// Whether `p` lies on the segment from a to b.
bool on_edge(Point p, Point a, Point b) {
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const double dot = (p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y);
    const double length2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
    return std::fabs(cross) < 1e-12 && dot >= -1e-12 && dot <= length2 + 1e-12;
}

bool on_boundary(Point p, const Corner (&t)[3]) {
    return on_edge(p, t[0].at, t[1].at) || on_edge(p, t[1].at, t[2].at) || on_edge(p, t[2].at, t[0].at);
}

TEST(Contours, LinearFieldInATriangle) {
    const Corner t[3] = {at(0.0, 0.0), at(2.0, 0.5), at(0.5, 1.5)};
    struct Case {
        double level;
        bool crosses;
    };
    // The field runs from -1 (first corner) to 4.5 (third). At -1 the
    // lowest corner alone is on the level: a piece of no length there.
    const Case cases[] = {{-2.0, false}, {-1.0, true}, {0.0, true}, {3.5, true}, {4.0, true}, {4.5, false}, {9.0, false}};
    for (const Case& c : cases) {
        Segment piece;
        ASSERT_EQ(crossing(t, c.level, piece), c.crosses) << c.level;
        if (!c.crosses) continue;
        EXPECT_NEAR(linear(piece.from), c.level, 1e-12) << c.level;
        EXPECT_NEAR(linear(piece.to), c.level, 1e-12) << c.level;
        EXPECT_TRUE(on_boundary(piece.from, t) && on_boundary(piece.to, t)) << c.level;
    }
}

// A corner exactly on the level counts as below it: the line runs through
// the corner, and the triangle on the other side of the corner agrees.
TEST(Contours, CornerOnTheLevel) {
    const Corner a[3] = {{{0, 0}, 1.0}, {{1, 0}, 0.0}, {{0, 1}, 2.0}};
    Segment piece;
    ASSERT_TRUE(crossing(a, 1.0, piece));
    const bool through_corner = (piece.from.x == 0 && piece.from.y == 0) || (piece.to.x == 0 && piece.to.y == 0);
    EXPECT_TRUE(through_corner);
    // All corners at or below the level: nothing, not a line round the edge.
    const Corner flat[3] = {{{0, 0}, 1.0}, {{1, 0}, 1.0}, {{0, 1}, 1.0}};
    EXPECT_FALSE(crossing(flat, 1.0, piece));
}

using Key = std::pair<double, double>;

// The ends of every piece of `level` over the triangles of `elements`,
// counted: an end inside the mesh is shared by exactly two pieces. Pieces of
// no length (a triangle touching the level at one corner only) draw
// nothing and are left out.
std::map<Key, int> piece_ends(const std::vector<Point>& nodes, const std::vector<double>& values,
                              const std::vector<ElementShape>& elements, double level,
                              std::vector<Segment>* pieces = nullptr) {
    std::map<Key, int> ends;
    for (const ElementShape& element : elements) {
        for (int t = 0; t < triangle_count(element); ++t) {
            Corner corners[3];
            for (int k = 0; k < 3; ++k) {
                const std::size_t n = corner_node(element, kElementTriangles[t][k]);
                corners[k] = {nodes[n], values[n]};
            }
            Segment piece;
            if (!crossing(corners, level, piece)) continue;
            if (piece.from.x == piece.to.x && piece.from.y == piece.to.y) continue;
            ++ends[{piece.from.x, piece.from.y}];
            ++ends[{piece.to.x, piece.to.y}];
            if (pieces != nullptr) pieces->push_back(piece);
        }
    }
    return ends;
}

// Corners given from 0, as indices into the test's nodes.
ElementShape quad(int a, int b, int c, int d) { return {0, 4, {a + 1, b + 1, c + 1, d + 1}}; }
ElementShape triangle(int a, int b, int c) { return {0, 3, {a + 1, b + 1, c + 1, 0}}; }

// Two quadrilaterals and two triangles over [0,3] x [0,1]; f = x - 0.5y.
// Each level's line is straight: every end satisfies f = level; inside the
// mesh every end is shared (no gaps).
TEST(Contours, LinearFieldOnAMixedMeshIsStraightAndWhole) {
    const std::vector<Point> nodes = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}};
    std::vector<double> values;
    for (const Point& p : nodes) values.push_back(p.x - 0.5 * p.y);
    const std::vector<ElementShape> elements = {quad(0, 1, 5, 4), quad(1, 2, 6, 5), triangle(2, 3, 7), triangle(2, 7, 6)};
    for (const double level : {0.25, 0.5, 1.0, 1.75, 2.2}) {
        std::vector<Segment> pieces;
        const auto ends = piece_ends(nodes, values, elements, level, &pieces);
        ASSERT_FALSE(pieces.empty()) << level;
        int boundary_ends = 0;
        for (const auto& [end, count] : ends) {
            EXPECT_NEAR(end.first - 0.5 * end.second, level, 1e-12) << level;
            const bool boundary = end.second == 0.0 || end.second == 1.0;
            boundary_ends += boundary ? count : 0;
            EXPECT_EQ(count, boundary ? 1 : 2) << level << " at " << end.first << "," << end.second;
        }
        EXPECT_EQ(boundary_ends, 2) << level;  // one line from the bottom to the top
    }
}

// A saddle: opposite corners high. The split along the first diagonal
// decides which pair joins; the two pieces meet on the diagonal.
TEST(Contours, SaddleInAQuadHasNoGaps) {
    const std::vector<Point> nodes = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<double> values = {1.0, 0.0, 1.0, 0.0};
    const auto ends = piece_ends(nodes, values, {quad(0, 1, 2, 3)}, 0.5);
    int shared = 0;
    int open = 0;
    for (const auto& [end, count] : ends) {
        if (count == 2) ++shared;
        if (count == 1) ++open;
        EXPECT_TRUE(end.first == 0.0 || end.first == 1.0 || end.second == 0.0 || end.second == 1.0 || count == 2);
    }
    // Along the diagonal (0,0)-(1,1) the field is 1: no crossing there, so
    // each triangle holds its own whole line, edge to edge.
    EXPECT_EQ(shared, 0);
    EXPECT_EQ(open, 4);
    // Beside a neighbour, the line leaving the saddle through the common
    // edge goes on in the neighbour from the same point.
    const std::vector<Point> two = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    const std::vector<double> saddle_and_slope = {1.0, 0.0, 1.0, 0.0, 1.0, 0.0};
    const auto joined = piece_ends(two, saddle_and_slope, {quad(0, 1, 4, 3), quad(1, 2, 5, 4)}, 0.5);
    const auto on_common_edge = joined.find({1.0, 0.5});
    ASSERT_NE(on_common_edge, joined.end());
    EXPECT_EQ(on_common_edge->second, 2);
}

// Values near the largest number: their difference overflows, yet the cut
// lies on the edges, where the halves put it.
TEST(Contours, HugeValuesCutOnTheEdges) {
    const double big = 1.5e308;
    const Corner t[3] = {{{0.0, 0.0}, -big}, {{1.0, 0.0}, big}, {{0.0, 1.0}, big}};
    Segment piece;
    ASSERT_TRUE(crossing(t, big / 2.0, piece));
    // (big/2 + big) / 2big = 3/4 of the way from the lone corner.
    EXPECT_DOUBLE_EQ(piece.from.x, 0.75);
    EXPECT_DOUBLE_EQ(piece.from.y, 0.0);
    EXPECT_DOUBLE_EQ(piece.to.x, 0.0);
    EXPECT_DOUBLE_EQ(piece.to.y, 0.75);
}

}  // namespace
}  // namespace korva
