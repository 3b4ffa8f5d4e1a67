// Where a field given at the corners of the elements takes one value: the
// contour lines, by marching triangles. The field is taken as linear inside
// each triangle; a quadrilateral is split into two triangles along its
// diagonal from the first corner to the third, the same split the colour
// fill uses, so that lines and colours agree.
//
// A corner counts as below the level when its value is at most the level.
// The rule is the node's, not the element's, so that neighbours cut their
// common edge at the same point and a line has no gaps, even at a saddle or
// through a corner that lies exactly on the level. The point is worked out
// from the corner below towards the one above whichever way round an element
// names the edge, so that the two neighbours' points are the same bits.
//
// The picture draws these pieces; the phreatic line's coordinates join them.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

#include "model/capacity.h"
#include "model/element_shape.h"
#include "model/point.h"

namespace korva {

struct Corner {
    Point at;
    double value = 0.0;
};

struct Segment {
    Point from;
    Point to;
};

// The corner of triangle `t` alone on its side of the level, or -1 when the
// line does not cross it. The line runs from the side (lone, lone + 1) to
// the side (lone + 2, lone), corners counted modulo 3.
int lone_corner(const Corner (&t)[3], double level);

// The piece of the line `value == level` inside triangle `t`, or false when
// the line does not cross it.
bool crossing(const Corner (&t)[3], double level, Segment& piece);

// The triangles of an element, as corner positions 0..3: (0, 1, 2) and, for
// a quadrilateral, (0, 2, 3): the split contours and colours share.
inline constexpr std::array<std::array<int, 3>, 2> kElementTriangles{{{0, 1, 2}, {0, 2, 3}}};
inline int triangle_count(const ElementShape& element) { return element.corners - 2; }

// The index into the node arrays (from 0) of corner `j` of `element`.
inline std::size_t corner_node(const ElementShape& element, int j) {
    return static_cast<std::size_t>(element.node[static_cast<std::size_t>(j)] - 1);
}
// Where corner `j` of `element` lies in the model.
inline Point corner_at(const ElementShape& element, int j) {
    return {element.x[static_cast<std::size_t>(j)], element.y[static_cast<std::size_t>(j)]};
}

// Marches the level over `elements` (their corners naming nodes of
// `values`): for each triangle whose corner values are all numbers and
// which the line crosses, visit(element index, triangle, lone corner, piece)
// with the corners placed by `place` (model to page, or as they are).
template <class Elements, class Place, class Visit>
void march_level(const Elements& elements, const NodeArray<double>& values, double level, Place place, Visit visit) {
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const ElementShape& element = elements[e];
        for (int t = 0; t < triangle_count(element); ++t) {
            Corner corners[3];
            bool finite = true;
            for (std::size_t k = 0; k < 3; ++k) {
                const int corner = kElementTriangles[static_cast<std::size_t>(t)][k];
                const std::size_t node = corner_node(element, corner);
                corners[k] = {place(corner_at(element, corner)), values[node]};
                finite = finite && std::isfinite(values[node]);
            }
            const int lone = finite ? lone_corner(corners, level) : -1;
            if (lone < 0) continue;
            Segment piece;
            crossing(corners, level, piece);
            visit(e, t, lone, piece);
        }
    }
}

}  // namespace korva
