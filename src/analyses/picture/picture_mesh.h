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

#include "analyses/common/contours.h"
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

}  // namespace korva
