// The one store of the run: model data, the time-step data of the group read
// last, the nodal work arrays, the console answers and the neutral-file
// counters. Fixed capacity, zero at start, nothing allocated after start-up.
//
// Entity k (1-based, as written to every product) is at index k-1 of its array.
#pragma once

#include <array>
#include <cstdint>

namespace korva {

inline constexpr std::int32_t MAXNODE = 5000;

template <class T>
using NodeArray = std::array<T, MAXNODE>;  // also used for per-element arrays

// Element table: five columns of MAXNODE integers, column by column:
// NODE(e,1..4) then MAT(e). NODE(e,j) is at (j-1)*MAXNODE + e (1-based).
struct ElementTable {
    std::array<std::int32_t, 5 * MAXNODE> cells{};
};

// NODE(e,j) and MAT(e) of a table whose columns are `maxnode` long.
inline std::int32_t NODE(const ElementTable& table, std::int32_t maxnode, std::int32_t e, std::int32_t j) {
    return table.cells[static_cast<std::size_t>((j - 1) * maxnode + (e - 1))];
}
inline std::int32_t MAT(const ElementTable& table, std::int32_t maxnode, std::int32_t e) {
    return table.cells[static_cast<std::size_t>(4 * maxnode + (e - 1))];
}

// How many entities a loop may visit: the count read from the result file,
// never below zero and never beyond the columns it indexes (MAXNODE for the
// store arrays, the element table's column length for NODE and MAT), so that
// a bad count cannot index outside the store. A column length outside
// 0..MAXNODE would place the columns outside the table: nothing is reachable.
inline std::int32_t entity_count(std::int32_t count, std::int32_t column_length = MAXNODE) {
    const std::int32_t reachable = column_length >= 0 && column_length <= MAXNODE ? column_length : 0;
    return count < 0 ? 0 : count > reachable ? reachable : count;
}

struct Store {
    // Model data, read once.
    std::array<char, 80> TITLE{};
    std::int32_t NUMNP = 0;
    std::int32_t NUMEL = 0;
    NodeArray<double> X{};
    NodeArray<double> Y{};
    ElementTable elements{};

    // Time-step data of the group read last.
    std::int32_t ISTEP = 0;
    double TIME = 0.0;
    NodeArray<std::int32_t> NCODE{};
    NodeArray<double> P{};
    NodeArray<double> Q{};
    NodeArray<double> VXE{};
    NodeArray<double> VYE{};

    // Nodal work arrays, filled by the writers that average velocities.
    NodeArray<double> VX{};
    NodeArray<double> VY{};
    NodeArray<std::int32_t> NCNT{};

    // Console answers.
    std::int32_t banner_answer = 0;
    std::int32_t file_choice = 0;
    std::int32_t data_check = 0;
    std::int32_t ITYPE = 0;
    std::int32_t IHEAD = 0;
    std::int32_t ISEL = 0;
    std::int32_t NSTEP = 0;
    std::array<char, 20> result_file_name{};
    std::array<char, 20> output_file_name{};

    // Neutral-file counters, set at start-up.
    std::int32_t IOFEM = 0;
    std::int32_t NSET = 0;
    std::int32_t NGROUP = 0;
};

}  // namespace korva
