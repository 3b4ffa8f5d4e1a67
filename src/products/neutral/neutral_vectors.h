// One output vector of block 451 (records R1 to R9) and the search for its
// extremes. Values are reached through a callable taking the 1-based entity
// number, so one routine serves nodal and element vectors of either kind.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "products/neutral/neutral_layouts.h"
#include "textio/list_directed.h"
#include "textio/record.h"
#include "textio/row_splitter.h"
#include "textio/value.h"

namespace korva::neutral {

// The literal parts of a vector's records.
struct VectorTexts {
    std::string_view id;          // R1: ",10,1,"
    std::string_view title;       // R2
    std::string_view components;  // R4
    std::string_view type;        // R6: ",6,7,"
};

struct Extremes {
    double min;
    double max;
    std::int32_t min_at;
    std::int32_t max_at;

    double abs_max() const { return std::fmax(std::fabs(min), std::fabs(max)); }
};

// Starts from entity 1 even when there are no entities (the store holds
// zero there). Strict comparisons keep the lowest entity among equals.
template <class ValueOf>
Extremes find_extremes(std::int32_t count, ValueOf value_of) {
    const double first = value_of(1);
    Extremes x{first, first, 1, 1};
    for (std::int32_t j = 1; j <= count; ++j) {
        const double v = value_of(j);
        if (v > x.max) {
            x.max = v;
            x.max_at = j;
        }
        if (v < x.min) {
            x.min = v;
            x.min_at = j;
        }
    }
    return x;
}

// R8's layout for values of the kind Item.
template <class Item>
constexpr const auto& value_row() {
    if constexpr (std::is_same_v<Item, float>) {
        return float_row;
    } else {
        return double_row;
    }
}

// R1..R9. `third` is the third R3 item (the absolute maximum, or for a speed
// the maximum itself). The kind of the R8 and R9 values, float or double, is
// the type `row_value` returns.
template <class RowValue>
void write_vector(TextStream& out, RowSplitter& rows, std::int32_t NSET, const VectorTexts& texts, const Extremes& x,
                  double third, std::int32_t count, RowValue row_value) {
    using Item = decltype(row_value(1));
    write_list(out, NSET, texts.id);
    write_list(out, texts.title);
    write_list(out, narrow(x.min), narrow(x.max), narrow(third));
    write_list(out, texts.components);
    write_list(out, "0,0,0,0,0,0,0,0,0,0,");
    write_list(out, x.min_at, ",", x.max_at, texts.type);
    write_list(out, "0,1,1,");
    constexpr const auto& row = value_row<Item>();
    write_rows<record_size(row_bytes<row, 2>)>(out, rows, count, [&](std::int32_t k, auto& records) {
        write_record<row>(records, k + 1, row_value(k + 1));
    });
    write_list(out, -1, ",", Item{0});
}

}  // namespace korva::neutral
