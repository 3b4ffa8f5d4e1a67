// The elements a picture draws, sorted out once from the mesh: the active
// ones (coloured, with their flow), the inactive ones (MAT <= 0, shown as
// outside the flow region), and the extent they cover.
//
// An active element with a corner outside 1..NUMNP is left out and counted;
// so is one with a corner at coordinates that are not finite (no part of
// the flow region, as for every analysis); an element of no area is skipped.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "analyses/picture/contours.h"
#include "model/mesh.h"

namespace korva {

struct PictureElement {
    std::int32_t number = 0;                // the element's number, from 1
    std::int32_t material = 0;              // MAT
    std::int32_t corners = 0;               // 3 or 4
    std::array<std::int32_t, 4> node{};     // corner node indices, from 0
};

struct Extent {
    Point low{0.0, 0.0};
    Point high{1.0, 1.0};
};

struct PictureMesh {
    std::vector<PictureElement> active;
    std::vector<PictureElement> inactive;
    std::vector<std::int32_t> materials;    // the active elements' MATs, ascending, once each
    std::vector<std::uint8_t> coloured;     // per node: a corner of an active element
    std::int64_t left_out = 0;
    std::int64_t not_finite = 0;            // active elements of a corner not finite
    double mean_area = 0.0;                 // of the active elements
    Extent extent;                          // of every element drawn, or of the nodes
};

void collect_picture_mesh(const Mesh& mesh, PictureMesh& into);

// The triangles of an element, as corner positions 0..3: (0, 1, 2) and, for
// a quadrilateral, (0, 2, 3): the split contours and colours share.
inline constexpr std::array<std::array<int, 3>, 2> kElementTriangles{{{0, 1, 2}, {0, 2, 3}}};
inline int triangle_count(const PictureElement& element) { return element.corners - 2; }

}  // namespace korva
