// The elements a picture draws, sorted out once from the mesh with the
// model's rules: the flow region (coloured, with its flow), the inactive
// elements (MAT <= 0, shown as outside the flow region), and the extent
// they cover.
//
// An active element with a corner outside 1..NUMNP is left out and counted;
// so is one with a corner at coordinates that are not finite (no part of
// the flow region, as for every analysis); an element of no area is skipped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/element_shape.h"
#include "model/mesh.h"
#include "model/mesh_extent.h"
#include "model/point.h"

namespace korva {

// A side of an active element, from its corner `corner` to the next.
struct ElementSide {
    std::uint32_t element = 0;  // in PictureMesh::active
    std::uint8_t corner = 0;
};

struct PictureMesh {
    std::vector<ElementShape> active;       // the flow region, of some area
    std::vector<ElementShape> inactive;     // placed, of some area
    std::vector<std::int32_t> materials;    // the active elements' MATs, ascending, once each
    std::vector<ElementSide> outline;       // the flow region's edge: the sides no two active elements share
    std::vector<std::uint8_t> coloured;     // per node (from 0): a corner of an active element
    std::int64_t left_out = 0;
    std::int64_t not_finite = 0;            // active elements of a corner not finite
    double mean_area = 0.0;                 // of the active elements
    Extent extent;                          // of every element drawn, or of the nodes, or the unit square
};

void collect_picture_mesh(const Mesh& mesh, PictureMesh& into);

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

}  // namespace korva
