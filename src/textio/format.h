// Record layouts in the format notation, parsed once into a small item list:
//     const Format node_row{"(1P,E12.4,6(',',1P,E12.4))"};
//     write_formatted(out, node_row, x, y, p, h, vx, vy, v);
//
// Items: 'text', Aw, A, Iw, Ew.d, Fw.d, kP, nX, /, r(...) groups and repeat
// counts in front of A, I, E, F. The walk follows the Fortran rules: literals,
// X and / after the last value are still processed up to the next data item;
// blanks that X leaves at the end of a record are not written; values beyond
// the last data item revert to the last top-level group.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "textio/text_stream.h"
#include "textio/value.h"

namespace korva {

struct FormatItem {
    enum class Kind : std::uint8_t {
        Literal,     // text: the characters between the apostrophes
        A,           // width 0 means "the text's own length"
        I,
        E,
        F,
        ScaleFactor, // kP: width holds k
        Skip,        // nX: width holds n
        Slash,       // end of record
        GroupOpen,   // repeat holds r
        GroupClose,  // partner holds the index of the matching GroupOpen
    };
    Kind kind;
    int repeat = 1;     // for data items: rI6 is one item with repeat 6
    int width = 0;
    int digits = 0;
    int exponent_digits = 0;  // Ew.dEe; 0 when not given
    int partner = -1;
    std::string_view text;  // literals; points into the layout text
};

class Format {
public:
    // The layout text must outlive the Format (a string literal does).
    // Throws std::invalid_argument for a malformed layout: a programming error.
    explicit Format(std::string_view layout);

    const std::vector<FormatItem>& items() const { return items_; }
    int reversion_point() const { return reversion_; }  // index into items()
    bool has_data() const { return has_data_; }

    // The layout with groups and repeat counts unrolled (empty when too long):
    // a straight run of items that serves every call whose values do not
    // outrun the data items, without group bookkeeping.
    const std::vector<FormatItem>& unrolled() const { return unrolled_; }
    std::size_t unrolled_data_items() const { return unrolled_data_items_; }
    std::string_view layout() const { return layout_; }

private:
    std::string_view layout_;
    std::vector<FormatItem> items_;
    int reversion_ = 0;
    bool has_data_ = false;
    std::vector<FormatItem> unrolled_;
    std::size_t unrolled_data_items_ = 0;
};

// One write call: walks the layout with the values in order and writes every
// record it completes, then the record it is building.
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
