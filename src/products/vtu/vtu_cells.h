// The cells of the grid: the active elements (MAT > 0), a triangle with three
// corners and any other element with four (ElementTable::kind). An active element with a corner
// that names no node (outside 1..NUMNP) cannot be drawn and is left out.
#pragma once

#include <cstdint>

#include "model/capacity.h"
#include "model/mesh.h"

namespace korva {

inline constexpr std::uint8_t kVtkTriangle = 5;
inline constexpr std::uint8_t kVtkQuad = 9;

struct VtuCells {
    std::int32_t count = 0;             // cells in the grid
    std::int64_t corners = 0;           // their corners together
    std::int64_t left_out = 0;          // active elements not drawn
    NodeArray<std::int32_t> element{};  // the element (1-based) of each cell

    std::int32_t corners_of(const Mesh& mesh, std::int32_t cell) const {
        return mesh.elements.corner_count(element[cell]);
    }
};

void collect_cells(const Mesh& mesh, VtuCells& cells);

}  // namespace korva
