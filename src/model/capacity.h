// The fixed capacity of the program: every array holds MAXNODE entries,
// reserved once at start, so that no record or step allocates.
//
// Entity k (1-based, as written to every product) is at index k-1 of its array.
#pragma once

#include <array>
#include <cstdint>

namespace korva {

inline constexpr std::int32_t MAXNODE = 5000;

template <class T>
using NodeArray = std::array<T, MAXNODE>;  // also used for per-element arrays

// How many entities a loop may visit: the count read from the result file,
// never below zero and never beyond MAXNODE, so that a bad count cannot index
// outside the arrays.
inline std::int32_t entity_count(std::int32_t count) {
    return count < 0 ? 0 : count > MAXNODE ? MAXNODE : count;
}

}  // namespace korva
