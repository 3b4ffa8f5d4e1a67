// The phreatic line's polylines where they are known exactly: a planar
// pressure head cuts a straight line, over quadrilaterals and triangles
// alike, joined into one polyline without gaps, in every frame; two zero
// crossings make two polylines; a closed line closes; none makes none.
#include "analyses/phreatic/phreatic_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "support/mesh_builder.h"

namespace korva {
namespace {

constexpr int kColumns = 6;
constexpr int kRows = 4;

// The grid [0, 6] x [0, 4] of unit cells, moved to `offset` and scaled by
// `scale`: a cell (i, j) with i + j even is a quadrilateral, the others two
// triangles split along the diagonal the quadrilaterals' split does not take.
std::unique_ptr<Mesh> grid(double offset, double scale) {
    std::vector<std::pair<double, double>> nodes;
    for (int j = 0; j <= kRows; ++j) {
        for (int i = 0; i <= kColumns; ++i) nodes.emplace_back(offset + scale * i, offset + scale * j);
    }
    std::vector<testing::ElementRow> elements;
    for (int j = 0; j < kRows; ++j) {
        for (int i = 0; i < kColumns; ++i) {
            const std::int32_t a = j * (kColumns + 1) + i + 1, b = a + 1, d = a + kColumns + 1, c = d + 1;
            if ((i + j) % 2 == 0) {
                elements.push_back({{a, b, c, d}, 1});
            } else {
                elements.push_back({{a, b, d, d}, 1});
                elements.push_back({{b, c, d, d}, 2});
            }
        }
    }
    return testing::mesh_of(nodes, elements);
}

using Field = std::function<double(double x, double y)>;

// The field at the nodes, in the grid's own coordinates.
std::unique_ptr<NodeArray<double>> heads(const Field& field) {
    auto P = std::make_unique<NodeArray<double>>();
    for (int j = 0; j <= kRows; ++j) {
        for (int i = 0; i <= kColumns; ++i) (*P)[static_cast<std::size_t>(j * (kColumns + 1) + i)] = field(i, j);
    }
    return P;
}

struct Frame {
    double offset;
    double scale;
};

// The zero line y = 2.45 - 0.3 x, through no node: linear in every
// triangle, so every point lies on it, from x = 0 to x = 6.
TEST(PhreaticLines, APlanarFieldGivesItsStraightLineAsOnePolylineInEveryFrame) {
    const auto P = heads([](double x, double y) { return 2.45 - 0.3 * x - y; });
    for (const Frame frame : {Frame{0.0, 1.0}, Frame{1e6, 1.0}, Frame{-3e5, 0.01}, Frame{1e6, 200.0}}) {
        SCOPED_TRACE(::testing::Message() << "offset " << frame.offset << " scale " << frame.scale);
        PhreaticLines lines(*grid(frame.offset, frame.scale));
        lines.trace(*P);
        ASSERT_EQ(lines.pieces(), 1u);
        const auto piece = lines.piece(0);
        // Relative to the model's size, and never below the rounding of
        // coordinates as far out as the model lies.
        const double tolerance = 1e-9 * frame.scale + 1e-15 * std::fabs(frame.offset);
        double length = 0.0;
        for (std::size_t k = 0; k < piece.size(); ++k) {
            const double x = (piece[k].x - frame.offset) / frame.scale, y = (piece[k].y - frame.offset) / frame.scale;
            EXPECT_NEAR(piece[k].y - frame.offset, frame.scale * (2.45 - 0.3 * x), tolerance) << k;
            EXPECT_GE(y, -1e-12);
            if (k > 0) {
                EXPECT_GT(piece[k].x, piece[k - 1].x) << k;
                length += std::hypot(piece[k].x - piece[k - 1].x, piece[k].y - piece[k - 1].y);
            }
        }
        EXPECT_NEAR(piece.front().x, frame.offset, tolerance);
        EXPECT_NEAR(piece.back().x, frame.offset + 6.0 * frame.scale, tolerance);
        // Without gaps nor detours: as long as the line from end to end.
        EXPECT_NEAR(length, frame.scale * std::hypot(6.0, 1.8), tolerance);
    }
}

// Each a vertical line, run bottom to top though the cuts of its sides
// differ in their last bits: x = 1 + 1.75/3 and x = 4 + 1.25/3.
TEST(PhreaticLines, TwoZeroCrossingsGiveTwoPolylinesLeftToRight) {
    const auto P = heads([](double x, double) { return (x - 1.5) * (x - 4.5); });
    PhreaticLines lines(*grid(0.0, 1.0));
    lines.trace(*P);
    ASSERT_EQ(lines.pieces(), 2u);
    const double at[] = {1.0 + 1.75 / 3.0, 4.0 + 1.25 / 3.0};
    for (std::size_t k = 0; k < 2; ++k) {
        const auto piece = lines.piece(k);
        for (const Point& p : piece) EXPECT_NEAR(p.x, at[k], 1e-12);
        EXPECT_EQ(piece.front().y, 0.0);
        EXPECT_EQ(piece.back().y, 4.0);
    }
}

// Along the nodes of y = 2 (their heads exactly zero): the row of nodes
// once each, though the pieces of the elements above meet there in points.
TEST(PhreaticLines, ALineThroughNodesIsTheirRowWithoutRepeatedPoints) {
    const auto P = heads([](double, double y) { return y - 2.0; });
    PhreaticLines lines(*grid(0.0, 1.0));
    lines.trace(*P);
    ASSERT_EQ(lines.pieces(), 1u);
    const auto piece = lines.piece(0);
    ASSERT_EQ(piece.size(), 7u);
    for (std::size_t k = 0; k < piece.size(); ++k) {
        EXPECT_EQ(piece[k].x, static_cast<double>(k));
        EXPECT_EQ(piece[k].y, 2.0);
    }
}

// A wet zone in the middle: a closed polyline from its leftmost point,
// anticlockwise, back to that point.
TEST(PhreaticLines, ALineAroundAZoneClosesAnticlockwiseFromItsLeftmostPoint) {
    const auto P = heads([](double x, double y) { return (x - 3.0) * (x - 3.0) + (y - 2.0) * (y - 2.0) - 1.5; });
    PhreaticLines lines(*grid(0.0, 1.0));
    lines.trace(*P);
    ASSERT_EQ(lines.pieces(), 1u);
    const auto piece = lines.piece(0);
    ASSERT_GE(piece.size(), 5u);
    EXPECT_EQ(piece.front().x, piece.back().x);
    EXPECT_EQ(piece.front().y, piece.back().y);
    double twice_area = 0.0;
    for (std::size_t k = 0; k + 1 < piece.size(); ++k) {
        EXPECT_LE(piece.front().x, piece[k].x);
        twice_area += piece[k].x * piece[k + 1].y - piece[k + 1].x * piece[k].y;
    }
    EXPECT_GT(twice_area, 0.0);
}

// No zero anywhere, or a zero only where heads are not numbers (x = 1.5,
// where every triangle has a corner of x < 3): nothing, and a step after a
// line leaves nothing of it.
TEST(PhreaticLines, NoZeroGivesNoPolyline) {
    PhreaticLines lines(*grid(0.0, 1.0));
    lines.trace(*heads([](double x, double y) { return 2.45 - 0.3 * x - y; }));
    ASSERT_EQ(lines.pieces(), 1u);
    const Field cases[] = {[](double, double) { return 1.0; }, [](double, double) { return -1.0; },
                           [](double x, double) { return x < 3.0 ? std::nan("") : x - 1.5; }};
    for (const Field& field : cases) {
        lines.trace(*heads(field));
        EXPECT_EQ(lines.pieces(), 0u);
    }
}

}  // namespace
}  // namespace korva
