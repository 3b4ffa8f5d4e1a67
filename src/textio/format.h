// Record layouts in the format notation, parsed once into a straight run of
// items:
//     const Format node_row{"(1P,E12.4,6(',',1P,E12.4))"};
//     write_formatted(out, node_row, x, y, p, h, vx, vy, v);
//
// Items: 'text' ('' inside stands for one apostrophe), Aw, A, Iw, I0, Ew.d,
// Ew.dEe, Fw.d, kP, nX, /, r(...) groups and repeat counts in front of A, I,
// E, F and /. The walk follows the Fortran rules: literals, X and / after the
// last value are still processed up to the next data item; blanks that X
// leaves at the end of a record are not written; values beyond the last data
// item revert to the last top-level group, with its repeat count.
//
// A layout the walk cannot serve is rejected when the Format is built (the
// constructor throws std::invalid_argument, a programming error): unknown or
// malformed items, counts and widths below 1, a sign anywhere but in kP, a
// scale factor outside what the E or F item after it can take (see
// edit::exponent and edit::fixed), a reversion part without a data item,
// groups nested deeper than 16 or more than 4096 items once unrolled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "textio/text_stream.h"
#include "textio/value.h"

namespace korva {

struct FormatItem {
    enum class Kind : std::uint8_t {
        Literal,      // text: the characters, a view into the layout
        A,            // width 0 means "the text's own length"
        I,            // width 0 means "as many characters as the value needs"
        E,
        F,
        ScaleFactor,  // kP: width holds k
        Skip,         // nX: width holds n
        Slash,        // end of record
    };
    Kind kind;
    int width = 0;
    int digits = 0;
    int exponent_digits = 0;  // Ew.dEe; 0 when not given
    std::string_view text;
};

class Format {
public:
    // The layout text must outlive the Format (a string literal does).
    explicit Format(std::string_view layout);

    // The layout with every group and repeat count unrolled: one item after
    // the other, the way the walk meets them.
    const std::vector<FormatItem>& run() const { return run_; }
    // Where the walk goes on when values outrun the data items: the first
    // item of the first copy of the last top-level group (0 without one).
    std::size_t reversion_point() const { return reversion_; }
    bool has_data() const { return has_data_; }
    std::string_view layout() const { return layout_; }

private:
    std::string_view layout_;
    std::vector<FormatItem> run_;
    std::size_t reversion_ = 0;
    bool has_data_ = false;
};

// One write call: walks the layout with the values in order and writes every
// record it completes, then the record it is building. Values given to a
// layout without data items are a programming error (std::invalid_argument).
void write_formatted_values(TextStream& out, const Format& format, std::span<const Value> values);

template <class... Values>
void write_formatted(TextStream& out, const Format& format, const Values&... values) {
    if constexpr (sizeof...(Values) == 0) {
        write_formatted_values(out, format, {});
    } else {
        const Value list[] = {Value(values)...};
        write_formatted_values(out, format, list);
    }
}

}  // namespace korva
