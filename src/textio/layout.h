// Record layouts in the format notation, parsed by one constexpr parser into
// a straight run of field descriptions:
//     constexpr const auto& node_row = layout<"(1P,E12.4,6(',',1P,E12.4))">;
//     write_record<node_row>(out, x, y, p, h, vx, vy, v);
// A product's layouts are parsed at compile time: a malformed one does not
// compile, and the compiler's message names BadLayoutAt<offset, why>. The
// same parser serves at run time where a test needs a layout of its own.
//
// Items: 'text' ('' inside stands for one apostrophe), Aw, A, Iw, I0, Ew.d,
// Ew.dEe, Fw.d, 1PGw.dEe, kP, nX, /, r(...) groups and repeat counts in front
// of A, I, E, F, G and /. The walk follows the Fortran rules: literals, X and
// / after the last value are still processed up to the next data item;
// blanks that X leaves at the end of a record are not written; values beyond
// the last data item revert to the last top-level group, with its repeat
// count.
//
// Refused: unknown or malformed items, counts and widths below 1, a sign
// anywhere but in kP, a scale factor outside what the E or F item after it
// can take (see edit::exponent_takes_scale and edit::fixed_takes_scale), a G
// without 1P in force or without its exponent width, a reversion part without
// a data item, groups nested deeper than 16 or more than 4096 items once
// unrolled.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "textio/edit.h"

namespace korva {

enum class FieldKind : std::uint8_t {
    Text,   // 'text': width characters of the layout from text_at
    A,      // width 0: the text's own length
    I,      // width 0: as many characters as the value needs
    E,
    F,
    G,
    Scale,  // kP: width holds k
    Skip,   // nX: width holds n
    Slash,  // end of record
};

struct Field {
    FieldKind kind = FieldKind::Text;
    int width = 0;
    int digits = 0;
    int exponent_digits = 0;  // Ew.dEe, Gw.dEe; 0 when not given
    int scale = 0;            // data fields: the kP in force the first time the walk meets them
    int text_at = 0;          // Text: where its characters start in the layout
    int source = 0;           // where the item stands in the layout

    constexpr bool data() const {
        return kind == FieldKind::A || kind == FieldKind::I || kind == FieldKind::E || kind == FieldKind::F ||
               kind == FieldKind::G;
    }
};

enum class LayoutError : std::uint8_t {
    none,
    expected_open_parenthesis,
    missing_closing_parenthesis,
    text_after_the_closing_parenthesis,
    unknown_item,
    expected_a_number,
    number_too_large,
    counts_and_widths_start_at_1,
    sign_belongs_only_to_a_scale_factor,
    scale_factor_without_its_number,
    expected_a_point,
    minimum_digits_not_supported,
    unterminated_literal,
    groups_nested_too_deep,
    too_many_items,
    last_group_holds_no_data_item,
    scale_factor_does_not_fit,
    g_needs_1p_and_exponent_width,
};

constexpr std::string_view describe(LayoutError e) {
    switch (e) {
        case LayoutError::none: return "no error";
        case LayoutError::expected_open_parenthesis: return "expected '('";
        case LayoutError::missing_closing_parenthesis: return "missing closing parenthesis";
        case LayoutError::text_after_the_closing_parenthesis: return "text after the closing parenthesis";
        case LayoutError::unknown_item: return "unknown item";
        case LayoutError::expected_a_number: return "expected a number";
        case LayoutError::number_too_large: return "number too large";
        case LayoutError::counts_and_widths_start_at_1: return "counts and widths start at 1";
        case LayoutError::sign_belongs_only_to_a_scale_factor: return "a sign belongs only to a scale factor";
        case LayoutError::scale_factor_without_its_number: return "P needs its scale factor";
        case LayoutError::expected_a_point: return "expected '.'";
        case LayoutError::minimum_digits_not_supported: return "Iw.m is not supported";
        case LayoutError::unterminated_literal: return "unterminated literal";
        case LayoutError::groups_nested_too_deep: return "groups nested too deep";
        case LayoutError::too_many_items: return "too many items";
        case LayoutError::last_group_holds_no_data_item: return "the last top-level group holds no data item";
        case LayoutError::scale_factor_does_not_fit: return "the scale factor in force does not fit this item";
        case LayoutError::g_needs_1p_and_exponent_width: return "G is written only as 1PGw.dEe";
    }
    return "unknown error";
}

inline constexpr std::size_t kMaxLayoutFields = 4096;

// What the parser found: the fields it wrote, where the walk goes on when
// values outrun the data items (the first field of the first copy of the
// last top-level group, 0 without one), or the first error and its offset.
struct ParsedLayout {
    std::size_t count = 0;
    std::size_t reversion = 0;
    bool has_data = false;
    LayoutError error = LayoutError::none;
    std::size_t offset = 0;
};

namespace layout_detail {

// Reads the layout and writes its fields straight into the unrolled run: a
// group or repeat count r appends r copies of what it holds. Stops at the
// first error.
class Parser {
public:
    constexpr Parser(std::string_view text, std::span<Field> out) : text_(text), out_(out) {}

    constexpr ParsedLayout parse() {
        skip_blanks();
        if (expect('(') && group(0)) {
            skip_blanks();
            if (!at_end()) fail(LayoutError::text_after_the_closing_parenthesis);
        }
        if (result_.error == LayoutError::none) check_reversion_and_scales();
        return result_;
    }

private:
    constexpr bool fail(LayoutError e) { return fail_at(e, pos_); }
    constexpr bool fail_at(LayoutError e, std::size_t offset) {
        if (result_.error == LayoutError::none) result_ = {0, 0, false, e, offset};
        return false;
    }

    // The items up to the parenthesis that closes the group.
    constexpr bool group(int depth) {
        for (;;) {
            skip_separators();
            if (at_end()) return fail(LayoutError::missing_closing_parenthesis);
            const char c = peek();
            if (c == ')') {
                ++pos_;
                return true;
            }
            if (!(c == '\'' ? literal() : item(depth))) return false;
        }
    }

    constexpr bool item(int depth) {
        const std::size_t start = pos_;
        const char sign = peek();
        const bool has_sign = sign == '-' || sign == '+';
        if (has_sign) ++pos_;
        const bool has_number = has_sign || is_digit(peek());
        int number = 1;
        if (has_number && !unsigned_number(number)) return false;
        if (sign == '-') number = -number;
        if (at_end()) return fail(LayoutError::missing_closing_parenthesis);
        const char letter = upper(peek());
        ++pos_;
        if (letter == 'P') {
            if (!has_number) return fail_at(LayoutError::scale_factor_without_its_number, start);
            return append({FieldKind::Scale, number, 0, 0, 0, 0, static_cast<int>(start)}, 1);
        }
        if (has_sign) return fail_at(LayoutError::sign_belongs_only_to_a_scale_factor, start);
        if (number < 1) return fail_at(LayoutError::counts_and_widths_start_at_1, start);
        Field field{FieldKind::Skip, number, 0, 0, 0, 0, static_cast<int>(start)};
        switch (letter) {
            case '(': return repeated_group(depth, number, start);
            case 'X': return append(field, 1);
            case '/': field.kind = FieldKind::Slash; field.width = 0; return append(field, number);
            case 'A':
                field.kind = FieldKind::A;
                field.width = 0;
                if (is_digit(peek()) && !width_number(field.width)) return false;
                return append(field, number);
            case 'I':
                field.kind = FieldKind::I;
                if (!unsigned_number(field.width)) return false;  // I0: the width the value needs
                if (peek() == '.') return fail(LayoutError::minimum_digits_not_supported);
                return append(field, number);
            case 'E':
            case 'F':
            case 'G':
                field.kind = letter == 'E' ? FieldKind::E : letter == 'F' ? FieldKind::F : FieldKind::G;
                if (!width_number(field.width)) return false;
                if (peek() != '.') return fail(LayoutError::expected_a_point);
                ++pos_;
                if (!unsigned_number(field.digits)) return false;
                if (letter != 'F' && upper(peek()) == 'E') {
                    ++pos_;
                    if (!width_number(field.exponent_digits)) return false;
                }
                return append(field, number);
            default: return fail_at(LayoutError::unknown_item, pos_ - 1);
        }
    }

    constexpr bool repeated_group(int depth, int repeat, std::size_t start) {
        if (depth + 1 > kMaxDepth) return fail_at(LayoutError::groups_nested_too_deep, start);
        const std::size_t first = count_;
        if (depth == 0) last_top_group_ = first;
        if (!group(depth + 1)) return false;
        const std::size_t length = count_ - first;
        if (count_ + length * static_cast<std::size_t>(repeat - 1) > out_.size())
            return fail_at(LayoutError::too_many_items, start);
        for (int r = 1; r < repeat; ++r)
            for (std::size_t k = 0; k < length; ++k) out_[count_++] = out_[first + k];
        return true;
    }

    constexpr bool append(const Field& field, int copies) {
        if (count_ + static_cast<std::size_t>(copies) > out_.size())
            return fail_at(LayoutError::too_many_items, static_cast<std::size_t>(field.source));
        for (int k = 0; k < copies; ++k) out_[count_++] = field;
        return true;
    }

    // 'text', where '' stands for one apostrophe. The fields point into the
    // layout: "it''s" becomes the two literals "it'" and "s".
    constexpr bool literal() {
        const std::size_t opening = pos_;
        std::size_t start = ++pos_;
        bool appended = false;
        for (;;) {
            if (at_end()) return fail_at(LayoutError::unterminated_literal, opening);
            if (text_[pos_] != '\'') {
                ++pos_;
                continue;
            }
            const bool doubled = pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'';
            const std::size_t end = doubled ? pos_ + 1 : pos_;
            // An empty literal stays a field: like any literal it raises the
            // high-water mark over the blanks of an X before it.
            if (end > start || !appended) {
                const Field text{FieldKind::Text, static_cast<int>(end - start), 0, 0, 0, static_cast<int>(start),
                                 static_cast<int>(opening)};
                if (!append(text, 1)) return false;
            }
            appended = true;
            pos_ += doubled ? 2 : 1;
            if (!doubled) return true;
            start = pos_;
        }
    }

    // Values beyond the data items revert; a part without a data item would
    // write records for ever. The scale factor in force at every E, F and G
    // must be one that item can take. kP holds across record ends and
    // reversion, so the fields of the reversion part are checked both with
    // the k of the first pass and with the k the run ends with (every later
    // pass starts with that same k). The first pass also notes each data
    // field's k.
    constexpr void check_reversion_and_scales() {
        const std::span<Field> run = out_.first(count_);
        bool reversion_has_data = false;
        for (std::size_t k = 0; k < run.size(); ++k) {
            result_.has_data = result_.has_data || run[k].data();
            reversion_has_data = reversion_has_data || (k >= last_top_group_ && run[k].data());
        }
        if (result_.has_data && !reversion_has_data)
            return static_cast<void>(fail_at(LayoutError::last_group_holds_no_data_item, text_.size() - 1));
        int scale = 0;
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t k = pass == 0 ? 0 : last_top_group_; k < run.size(); ++k) {
                Field& field = run[k];
                if (field.kind == FieldKind::Scale) scale = field.width;
                if (pass == 0 && field.data()) field.scale = scale;
                if (!scale_fits(field, scale)) {
                    const bool is_g = field.kind == FieldKind::G;
                    return static_cast<void>(fail_at(
                        is_g ? LayoutError::g_needs_1p_and_exponent_width : LayoutError::scale_factor_does_not_fit,
                        static_cast<std::size_t>(field.source)));
                }
            }
        }
        result_.count = count_;
        result_.reversion = last_top_group_;
    }

    static constexpr bool scale_fits(const Field& field, int scale) {
        switch (field.kind) {
            case FieldKind::E: return edit::exponent_takes_scale(field.digits, scale);
            case FieldKind::F: return edit::fixed_takes_scale(field.digits, scale);
            case FieldKind::G: return scale == 1 && field.exponent_digits != 0;
            default: return true;
        }
    }

    static constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
    static constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
    constexpr bool at_end() const { return pos_ >= text_.size(); }
    constexpr char peek() const { return at_end() ? '\0' : text_[pos_]; }
    constexpr void skip_blanks() {
        while (!at_end() && text_[pos_] == ' ') ++pos_;
    }
    constexpr void skip_separators() {
        while (!at_end() && (text_[pos_] == ' ' || text_[pos_] == ',')) ++pos_;
    }
    constexpr bool expect(char c) {
        if (peek() != c) return fail(LayoutError::expected_open_parenthesis);
        ++pos_;
        return true;
    }
    constexpr bool unsigned_number(int& n) {
        if (!is_digit(peek())) return fail(LayoutError::expected_a_number);
        const std::size_t start = pos_;
        n = 0;
        while (is_digit(peek())) {
            n = n * 10 + (text_[pos_++] - '0');
            if (n > 100000) return fail_at(LayoutError::number_too_large, start);
        }
        return true;
    }
    constexpr bool width_number(int& n) {
        const std::size_t start = pos_;
        if (!unsigned_number(n)) return false;
        return n >= 1 || fail_at(LayoutError::counts_and_widths_start_at_1, start);
    }

    static constexpr int kMaxDepth = 16;

    std::string_view text_;
    std::span<Field> out_;
    std::size_t pos_ = 0;
    std::size_t count_ = 0;
    std::size_t last_top_group_ = 0;
    ParsedLayout result_;
};

}  // namespace layout_detail

// The one parser: the layout's fields into `out` (room for kMaxLayoutFields
// serves every layout). Usable at compile time and at run time.
constexpr ParsedLayout parse_layout(std::string_view text, std::span<Field> out) {
    return layout_detail::Parser(text, out).parse();
}

// A parsed layout as the walk reads it; the text must outlive it.
struct LayoutView {
    std::span<const Field> run;
    std::size_t reversion = 0;
    bool has_data = false;
    std::string_view text;
};

// A layout's text as a template argument.
template <std::size_t N>
struct fixed_string {
    char chars[N]{};
    constexpr fixed_string() = default;
    constexpr fixed_string(const char (&s)[N]) {
        for (std::size_t k = 0; k < N; ++k) chars[k] = s[k];
    }
    constexpr std::string_view view() const { return {chars, N - 1}; }
};

template <std::size_t A, std::size_t B>
constexpr fixed_string<A + B - 1> operator+(const fixed_string<A>& a, const fixed_string<B>& b) {
    fixed_string<A + B - 1> joined;
    for (std::size_t k = 0; k + 1 < A; ++k) joined.chars[k] = a.chars[k];
    for (std::size_t k = 0; k < B; ++k) joined.chars[A - 1 + k] = b.chars[k];
    return joined;
}
template <std::size_t A, std::size_t B>
constexpr fixed_string<A + B - 1> operator+(const fixed_string<A>& a, const char (&b)[B]) {
    return a + fixed_string<B>(b);
}
template <std::size_t A, std::size_t B>
constexpr fixed_string<A + B - 1> operator+(const char (&a)[A], const fixed_string<B>& b) {
    return fixed_string<A>(a) + b;
}

// A layout parsed at compile time: its fields and its own copy of the text.
template <std::size_t Count, std::size_t TextSize>
struct CompiledLayout {
    std::array<Field, Count> run{};
    std::size_t reversion = 0;
    bool has_data = false;
    fixed_string<TextSize> text;

    constexpr LayoutView view() const { return {run, reversion, has_data, text.view()}; }
    constexpr operator LayoutView() const { return view(); }
};

// Never defined: a malformed layout names its offset and what is wrong
// through this type in the compiler's message.
template <std::size_t Offset, LayoutError Why>
struct BadLayoutAt;

namespace layout_detail {

template <fixed_string S>
consteval ParsedLayout measure() {
    std::array<Field, kMaxLayoutFields> run{};
    return parse_layout(S.view(), run);
}

template <fixed_string S>
consteval auto compile() {
    constexpr ParsedLayout parsed = measure<S>();
    if constexpr (parsed.error != LayoutError::none) {
        [[maybe_unused]] BadLayoutAt<parsed.offset, parsed.error> malformed_layout;
    } else {
        std::array<Field, kMaxLayoutFields> run{};
        parse_layout(S.view(), run);
        CompiledLayout<parsed.count, sizeof S.chars> layout{};
        for (std::size_t k = 0; k < parsed.count; ++k) layout.run[k] = run[k];
        layout.reversion = parsed.reversion;
        layout.has_data = parsed.has_data;
        layout.text = S;
        return layout;
    }
}

}  // namespace layout_detail

template <fixed_string S>
inline constexpr auto layout = layout_detail::compile<S>();

}  // namespace korva
