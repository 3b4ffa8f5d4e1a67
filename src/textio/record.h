// Records written with a layout (see layout.h):
//     write_record<node_row>(out, x, y, p, h, vx, vy, v);
// A call that stays in one record of fixed columns (no '/', no A or I0 of
// the value's own length, no more values than data items) is laid out at
// compile time: each field is written by its writer specialised for its
// width and digit count at a constant column, and no field list is walked at
// run time. Every other call walks the layout (write_values), with the same
// field writers.
//
// `out` is a TextStream, or for fixed rows anything with begin_record and
// end_record (a RecordBlock).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "textio/edit.h"
#include "textio/layout.h"
#include "textio/text_stream.h"
#include "textio/value.h"

namespace korva {

// One write call: walks the layout with the values in order and writes every
// record it completes, then the record it is building. Values of the wrong
// kind, or values given to a layout without data items, are a programming
// error (std::invalid_argument).
void write_values(TextStream& out, const LayoutView& layout, std::span<const Value> values);

namespace record_detail {

// Where each field of a call with `values` values stands, when the call
// writes one record of fixed columns.
template <std::size_t N>
struct RowShape {
    bool fixed = true;
    int fields = 0;  // the fields the call writes
    int length = 0;  // the record's length (the blanks of a trailing X left out)
    std::array<int, N> column{};
    std::array<int, N> value{};  // data fields: which value of the call
};

template <std::size_t N, std::size_t T>
constexpr RowShape<N> shape_of(const CompiledLayout<N, T>& layout, int values) {
    RowShape<N> shape;
    int column = 0;
    int seen = 0;
    for (std::size_t k = 0; k < N; ++k) {
        const Field& f = layout.run[k];
        if (f.data() && seen == values) break;
        shape.fields = static_cast<int>(k) + 1;
        shape.column[k] = column;
        switch (f.kind) {
            case FieldKind::Slash: shape.fixed = false; break;
            case FieldKind::Scale: break;
            case FieldKind::Skip: column += f.width; break;
            case FieldKind::Text: column += f.width; shape.length = column; break;
            default:
                if (f.width == 0) shape.fixed = false;
                shape.value[k] = seen++;
                column += f.width;
                shape.length = column;
                break;
        }
    }
    if (seen < values) shape.fixed = false;  // the values revert
    return shape;
}

template <class V>
constexpr bool is_real = std::is_same_v<V, double> || std::is_same_v<V, float>;
template <class V>
constexpr bool is_text = std::is_convertible_v<const V&, std::string_view>;

template <const auto& L, const auto& S, int K, class Values>
[[gnu::always_inline]] inline void write_field(char* record, const Values& values) {
    constexpr Field f = L.run[K];
    char* at = record + S.column[K];
    if constexpr (f.kind == FieldKind::Text) {
        std::memcpy(at, L.text.chars + f.text_at, static_cast<std::size_t>(f.width));
    } else if constexpr (f.kind == FieldKind::Skip) {
        // Blanks only where a later field follows.
        constexpr int shown = S.length - S.column[K] < f.width ? S.length - S.column[K] : f.width;
        if constexpr (shown > 0) edit::blanks(at, shown);
    } else if constexpr (f.data()) {
        const auto& v = std::get<S.value[K]>(values);
        using V = std::remove_cvref_t<decltype(v)>;
        if constexpr (f.kind == FieldKind::I) {
            static_assert(std::is_same_v<V, std::int32_t>, "an I field takes a 32-bit integer");
            edit::integer(at, f.width, v);
        } else if constexpr (f.kind == FieldKind::A) {
            static_assert(is_text<V>, "an A field takes a text");
            edit::text(at, f.width, std::string_view(v));
        } else {
            static_assert(is_real<V>, "a real field takes a float or a double");
            const double d = static_cast<double>(v);  // a float's exact value
            if constexpr (f.kind == FieldKind::E) {
                edit::exponent(at, f.width, f.digits, f.scale, d, f.exponent_digits);
            } else if constexpr (f.kind == FieldKind::G) {
                edit::general(at, f.width, f.digits, f.exponent_digits, d);
            } else {
                edit::fixed(at, f.width, f.digits, d, f.scale);
            }
        }
    }
}

template <const auto& L, const auto& S, class Values, int... K>
[[gnu::always_inline]] inline void write_fields(char* record, const Values& values, std::integer_sequence<int, K...>) {
    (write_field<L, S, K>(record, values), ...);
}

template <const auto& L, int Values>
inline constexpr auto shape = shape_of(L, Values);

}  // namespace record_detail

// The characters of one record a call with Values values writes, when it
// writes one record of fixed columns (a compile-time constant).
template <const auto& L, int Values>
inline constexpr std::size_t row_bytes = [] {
    static_assert(record_detail::shape<L, Values>.fixed, "not a record of fixed columns");
    return static_cast<std::size_t>(record_detail::shape<L, Values>.length);
}();

// The characters of one fixed row at `at` (row_bytes of them).
template <const auto& L, class... Values>
[[gnu::always_inline]] inline std::size_t format_row(char* at, const Values&... values) {
    constexpr const auto& shape = record_detail::shape<L, static_cast<int>(sizeof...(Values))>;
    static_assert(shape.fixed, "not a record of fixed columns");
    record_detail::write_fields<L, shape>(at, std::forward_as_tuple(values...),
                                          std::make_integer_sequence<int, shape.fields>{});
    return static_cast<std::size_t>(shape.length);
}

// One write call with a compile-time layout. Inline, so that a row's fields
// are written in the loop over the rows.
template <const auto& L, class Out, class... Values>
[[gnu::always_inline]] inline void write_record(Out& out, const Values&... values) {
    constexpr const auto& shape = record_detail::shape<L, static_cast<int>(sizeof...(Values))>;
    if constexpr (shape.fixed) {
        constexpr auto length = static_cast<std::size_t>(shape.length);
        format_row<L>(out.begin_record(length), values...);
        out.end_record(length);
    } else if constexpr (sizeof...(Values) == 0) {
        write_values(out, L, {});
    } else {
        const Value list[] = {Value(values)...};
        write_values(out, L, list);
    }
}

}  // namespace korva
