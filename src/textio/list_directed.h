// List-directed (free-form) records: each value's kind fixes its field, and
// these are the fields, named here once:
//   integer  I12
//   float    1PG15.7E2
//   double   1PG24.15E3
//   text     the text itself, with the separator blanks of the free form
// Records are at most 80 characters; a call without values writes one blank.
#pragma once

#include <span>

#include "textio/layout.h"
#include "textio/text_stream.h"
#include "textio/value.h"

namespace korva {

inline constexpr fixed_string list_integer_field = "I12";
inline constexpr fixed_string list_float_field = "1P,G15.7E2";
inline constexpr fixed_string list_double_field = "1P,G24.15E3";

void write_list_values(TextStream& out, std::span<const Value> values);

template <class... Values>
void write_list(TextStream& out, const Values&... values) {
    if constexpr (sizeof...(Values) == 0) {
        write_list_values(out, {});
    } else {
        const Value list[] = {Value(values)...};
        write_list_values(out, list);
    }
}

}  // namespace korva
