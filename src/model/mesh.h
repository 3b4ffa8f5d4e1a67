// The model part of the result file, read once: title, nodes and elements.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/capacity.h"

namespace korva {

enum class ElementKind : std::uint8_t { Inactive, Triangle, Quad };

// Five columns of MAXNODE integers, column by column: NODE(e,1..4) then
// MAT(e); NODE(e,j) is at (j-1)*MAXNODE + e (1-based). An element is active
// when MAT(e) > 0.
//
// Two rules tell a triangle from a quadrilateral, and each product keeps the
// one it was made with. They part only where the fourth slot holds 0:
//  - triangle(): the fourth corner repeats the third. A 0 there is a
//    quadrilateral whose fourth corner names no node: the averagings pass it
//    over, the VTK grid leaves the element out, info counts a quadrilateral.
//  - triangle_or_blank_fourth(): a fourth slot left empty (0) closes a
//    triangle too, as the element lists of ATLAS and the neutral file read it.
struct ElementTable {
    std::array<std::int32_t, 5 * MAXNODE> cells{};

    std::int32_t NODE(std::int32_t e, std::int32_t j) const { return cells[at(e, j)]; }
    std::int32_t MAT(std::int32_t e) const { return cells[at(e, 5)]; }
    bool active(std::int32_t e) const { return MAT(e) > 0; }
    bool triangle(std::int32_t e) const { return NODE(e, 3) == NODE(e, 4); }
    bool triangle_or_blank_fourth(std::int32_t e) const { return NODE(e, 4) == 0 || triangle(e); }
    // The corners a drawing or an averaging visits, by triangle().
    std::int32_t corner_count(std::int32_t e) const { return triangle(e) ? 3 : 4; }
    ElementKind kind(std::int32_t e) const {
        return !active(e) ? ElementKind::Inactive : triangle(e) ? ElementKind::Triangle : ElementKind::Quad;
    }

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

    // Whether every corner element e visits names a node 1..NUMNP (what a
    // drawing can show; an element failing it is left out).
    bool corners_in_mesh(std::int32_t e) const {
        for (std::int32_t j = 1; j <= elements.corner_count(e); ++j) {
            const std::int32_t n = elements.NODE(e, j);
            if (n < 1 || n > nodes()) return false;
        }
        return true;
    }
};

}  // namespace korva
