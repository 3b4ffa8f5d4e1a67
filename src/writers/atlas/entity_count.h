// How many entities a writer may visit: the count read from the result file,
// never below zero and never beyond the columns the store can hold, so that a
// bad count cannot index outside the arrays.
#pragma once

#include <algorithm>
#include <cstdint>

#include "driver/store.h"

namespace korva::atlas {

// `column_length` is the length of the columns indexed (MAXNODE for the store
// arrays, the element table's column length for NODE/MAT). A column length
// outside 0..MAXNODE would place the columns outside the table: nothing is
// reachable then.
inline std::int32_t entity_count(std::int32_t count, std::int32_t column_length = MAXNODE) {
    const std::int32_t reachable = column_length >= 0 && column_length <= MAXNODE ? column_length : 0;
    return std::clamp(count, std::int32_t{0}, reachable);
}

}  // namespace korva::atlas
