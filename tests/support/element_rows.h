// Fills one row of a mesh's element table by element number, so that no
// test has to know how the table lays out its columns.
#pragma once

#include <array>
#include <cstdint>

#include "model/mesh.h"

namespace korva::testing {

struct ElementRow {
    std::array<std::int32_t, 4> corners{};
    std::int32_t MAT = 0;
};

// `e` is 1-based, as the element numbers of the products.
inline void set_element(ElementTable& table, std::int32_t e, const ElementRow& row) {
    for (std::int32_t j = 1; j <= 4; ++j) table.cells[ElementTable::at(e, j)] = row.corners[static_cast<std::size_t>(j - 1)];
    table.cells[ElementTable::at(e, 5)] = row.MAT;
}

}  // namespace korva::testing
