// Rows written thousands of times per step, in the same format notation as
// every other record, but parsed at compile time:
//     constexpr RowLayout node_row{"(1P,E12.4,6(',',1P,E12.4))"};
//     write_row<node_row>(out, x, y, p, h, vx, vy, v);
// The layout is unrolled into fields at fixed columns, and the write is
// specialised for it: each field's edit knows its width and digit count, and
// no item list is walked at run time. One call writes one record.
//
// Items: 'text' ('' for an apostrophe), Iw, Ew.d, Ew.dEe, Gw.dEe, kP, nX,
// r(...) groups and repeat counts in front of I, E and G. As in the general
// walk, a call with fewer values than data items stops at the first data item
// left without a value, and blanks that X leaves at the end are not written.
// A malformed layout does not compile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "textio/fixed_fields.h"
#include "textio/text_stream.h"

namespace korva {

struct RowField {
    enum class Kind : std::uint8_t { Text, Skip, I, E, G };
    Kind kind = Kind::Text;
    int column = 0;  // where the field starts in the record
    int width = 0;
    int digits = 0;
    int exponent_digits = 0;
    int scale = 0;
    int text_at = 0;  // Text: its first character in RowLayout::text
    int value = -1;   // data fields: which value of the call

    constexpr bool data() const { return kind == Kind::I || kind == Kind::E || kind == Kind::G; }
};

// A structural type, so that a constexpr layout can be a template argument.
struct RowLayout {
    static constexpr int kMaxFields = 48;
    static constexpr int kMaxText = 256;

    RowField fields[kMaxFields]{};
    char text[kMaxText]{};
    int field_count = 0;
    int data_count = 0;
    int text_used = 0;

    consteval explicit RowLayout(std::string_view layout) {
        Parser parser{layout, 0, 0, 0, this};
        parser.expect('(');
        parser.list();
        parser.expect(')');
        if (parser.at != layout.size()) parser.fail();
    }

    // The fields a call with `values` values processes, and its record length.
    struct Span {
        int fields;
        int length;
    };
    constexpr Span span(int values) const {
        int end = 0;
        for (int seen = 0; end < field_count; ++end) {
            if (fields[end].data() && seen++ == values) break;
        }
        while (end > 0 && fields[end - 1].kind == RowField::Kind::Skip) --end;
        return {end, end == 0 ? 0 : fields[end - 1].column + fields[end - 1].width};
    }
    constexpr std::size_t length(int values) const { return static_cast<std::size_t>(span(values).length); }

private:
    struct Parser {
        std::string_view s;
        std::size_t at;
        int column;
        int scale;
        RowLayout* layout;

        // Reached during the compile-time parse: the layout does not compile.
        static constexpr void fail(bool malformed = true) {
            if (malformed) throw "malformed row layout";
        }
        constexpr char peek() const { return at < s.size() ? s[at] : '\0'; }
        constexpr void expect(char c) {
            if (peek() != c) fail();
            ++at;
        }
        static constexpr bool digit(char c) { return c >= '0' && c <= '9'; }
        constexpr bool number_follows() const { return digit(peek()); }
        constexpr int number() {
            if (!number_follows()) fail();
            int n = 0;
            while (number_follows()) n = n * 10 + (s[at++] - '0');
            return n;
        }
        constexpr RowField& add(RowField::Kind kind, int width) {
            if (layout->field_count == kMaxFields || width < 1) fail();
            RowField& f = layout->fields[layout->field_count++];
            f.kind = kind;
            f.column = column;
            f.width = width;
            column += width;
            return f;
        }

        constexpr void list() {
            item();
            while (peek() == ',') {
                ++at;
                item();
            }
        }

        constexpr void item() {
            if (peek() == '\'') return literal();
            int repeat = 1;
            if (number_follows()) {
                repeat = number();
                if (peek() == 'P') {  // kP, with or without a comma before the next item
                    ++at;
                    if (repeat > 1) fail();
                    scale = repeat;
                    if (peek() != ',' && peek() != ')') item();
                    return;
                }
                if (peek() == 'X') {
                    ++at;
                    add(RowField::Kind::Skip, repeat);
                    return;
                }
            }
            if (peek() == '(') return group(repeat);
            const std::size_t start = at;
            for (int k = 0; k < repeat; ++k) {
                at = start;
                edit();
            }
        }

        constexpr void group(int repeat) {
            const std::size_t start = at;
            for (int k = 0; k < repeat; ++k) {
                at = start;
                expect('(');
                list();
                expect(')');
            }
        }

        constexpr void edit() {
            const char letter = peek();
            ++at;
            const int width = number();
            RowField::Kind kind = RowField::Kind::I;
            int digits = 0;
            int exponent_digits = 0;
            if (letter == 'E' || letter == 'G') {
                kind = letter == 'E' ? RowField::Kind::E : RowField::Kind::G;
                expect('.');
                digits = number();
                if (peek() == 'E') {
                    ++at;
                    exponent_digits = number();
                }
                if (kind == RowField::Kind::G && (scale != 1 || exponent_digits == 0)) fail();
            } else if (letter != 'I') {
                fail();
            }
            RowField& f = add(kind, width);
            f.digits = digits;
            f.exponent_digits = exponent_digits;
            f.scale = scale;
            f.value = layout->data_count++;
        }

        constexpr void literal() {
            expect('\'');
            const int first = layout->text_used;
            for (;;) {
                if (at >= s.size()) fail();
                char c = s[at++];
                if (c == '\'') {
                    if (peek() != '\'') break;
                    ++at;
                }
                if (layout->text_used == kMaxText) fail();
                layout->text[layout->text_used++] = c;
            }
            RowField& f = add(RowField::Kind::Text, layout->text_used - first);
            f.text_at = first;
        }
    };
};

namespace row_detail {

template <const RowLayout& L, int F, class Values>
inline void write_field(char* record, const Values& values) {
    constexpr RowField f = L.fields[F];
    char* at = record + f.column;
    if constexpr (f.kind == RowField::Kind::Text) {
        for (int k = 0; k < f.width; ++k) at[k] = L.text[f.text_at + k];
    } else if constexpr (f.kind == RowField::Kind::Skip) {
        fixed::blanks<f.width>(at);
    } else {
        using Value = std::remove_cvref_t<std::tuple_element_t<f.value, Values>>;
        const auto& v = std::get<f.value>(values);
        if constexpr (f.kind == RowField::Kind::I) {
            static_assert(std::is_same_v<Value, std::int32_t>, "an I field takes a 32-bit integer");
            fixed::integer<f.width>(at, v);
        } else {
            static_assert(std::is_same_v<Value, double> || std::is_same_v<Value, float>,
                          "a real field takes a float or a double");
            const double d = static_cast<double>(v);  // a float's exact value
            if constexpr (f.kind == RowField::Kind::E) {
                fixed::exponent<f.width, f.digits, f.scale, f.exponent_digits>(at, d);
            } else {
                fixed::general<f.width, f.digits, f.exponent_digits>(at, d);
            }
        }
    }
}

template <const RowLayout& L, class Values, int... F>
inline void write_fields(char* record, const Values& values, std::integer_sequence<int, F...>) {
    (write_field<L, F>(record, values), ...);
}

}  // namespace row_detail

// The characters of one row at `record` (at least span(n).length of them).
template <const RowLayout& L, class... Values>
inline int format_row(char* record, const Values&... values) {
    constexpr RowLayout::Span span = L.span(sizeof...(Values));
    static_assert(static_cast<int>(sizeof...(Values)) <= L.data_count, "more values than the row has fields");
    row_detail::write_fields<L>(record, std::forward_as_tuple(values...), std::make_integer_sequence<int, span.fields>{});
    return span.length;
}

// The row as one record of `out`.
template <const RowLayout& L, class... Values>
inline void write_row(TextStream& out, const Values&... values) {
    constexpr RowLayout::Span span = L.span(sizeof...(Values));
    char* record = out.begin_record(static_cast<std::size_t>(span.length));
    format_row<L>(record, values...);
    out.end_record(static_cast<std::size_t>(span.length));
}

}  // namespace korva
