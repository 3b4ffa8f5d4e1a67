// The phreatic line of a step as coordinates: where the pressure head is
// zero, by the picture's marching (analyses/common/contours.h), the pieces
// of the triangles joined into continuous polylines. Two pieces join where
// they end on the same side of the mesh, found by the side's two nodes, not
// by comparing coordinates: the cut of a side is the same bits in both its
// elements, so the joined line has no gaps.
//
// A polyline that does not close runs towards increasing x (its first point
// left of its last, or below it when they differ in x by rounding alone); a closed one starts at its
// leftmost point and runs anticlockwise. The polylines go by their first
// point, left to right. Points repeated in a row (a line through a node on
// the level) are written once, and a polyline of one point is none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "analyses/common/contours.h"
#include "model/mesh.h"

namespace korva {

class PhreaticLines {
public:
    // The flow region of `mesh` (its elements of some area) and its sides.
    explicit PhreaticLines(const Mesh& mesh);

    // Traces the line P == 0 of `P`; the polylines stay until the next trace.
    // Allocates nothing once its buffers have grown.
    void trace(const NodeArray<double>& P);

    std::size_t pieces() const { return order_.size(); }
    std::span<const Point> piece(std::size_t k) const;

private:
    struct Range {
        std::size_t begin;
        std::size_t end;
    };
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    void link(std::uint32_t end, std::uint32_t side);
    void walk_from(std::uint32_t end);
    void add_point(Point p, std::size_t begin);
    void close_piece(std::size_t begin);
    void orient(Range piece);

    std::vector<ElementShape> elements_;
    // The side of each triangle edge, by (element * 2 + triangle) * 3 + edge.
    std::vector<std::uint32_t> side_of_;
    std::vector<std::uint32_t> waiting_;  // per side: a piece's end not yet joined
    std::vector<std::uint32_t> touched_;  // the sides waiting_ holds an end of
    // Per step: the triangles' pieces, and for each end (2 per piece:
    // from, to) the end it joins, or kNone.
    std::vector<Segment> segments_;
    std::vector<std::uint32_t> partner_;
    std::vector<std::uint8_t> used_;
    std::vector<Point> points_;  // the polylines one after another
    std::vector<Range> order_;   // in points_, in the order written
};

}  // namespace korva
