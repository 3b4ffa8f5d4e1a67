// The model part of the result file, read once: title, nodes and elements.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/capacity.h"

namespace korva {

// Five columns of MAXNODE integers, column by column: NODE(e,1..4) then
// MAT(e); NODE(e,j) is at (j-1)*MAXNODE + e (1-based). An element is active
// when MAT(e) > 0; a triangle repeats its third corner in the fourth slot.
struct ElementTable {
    std::array<std::int32_t, 5 * MAXNODE> cells{};

    std::int32_t NODE(std::int32_t e, std::int32_t j) const { return cells[at(e, j)]; }
    std::int32_t MAT(std::int32_t e) const { return cells[at(e, 5)]; }
    bool active(std::int32_t e) const { return MAT(e) > 0; }
    bool triangle(std::int32_t e) const { return NODE(e, 3) == NODE(e, 4); }

    static std::size_t at(std::int32_t e, std::int32_t column) {
        return static_cast<std::size_t>((column - 1) * MAXNODE + (e - 1));
    }
};

struct Mesh {
    std::array<char, 80> TITLE{};
    std::int32_t NUMNP = 0;
    std::int32_t NUMEL = 0;
    NodeArray<double> X{};
    NodeArray<double> Y{};
    ElementTable elements{};

    // The counts as loop bounds that stay inside the arrays.
    std::int32_t nodes() const { return entity_count(NUMNP); }
    std::int32_t element_rows() const { return entity_count(NUMEL); }
};

}  // namespace korva
