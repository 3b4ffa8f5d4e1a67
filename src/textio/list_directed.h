// List-directed (free-form) records: each value's kind fixes its field.
//   integer  I12
//   float    1PG15.7E2
//   double   1PG24.15E3
//   text     the text itself, with the separator blanks of the free form
// Records are at most 80 characters; a call without values writes one blank.
#pragma once

#include <span>

#include "textio/text_stream.h"
#include "textio/value.h"

namespace korva {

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
