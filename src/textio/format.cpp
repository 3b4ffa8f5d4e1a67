#include "textio/format.h"

#include <cctype>
#include <cstring>
#include <stdexcept>
#include <string>

#include "textio/edit.h"

namespace korva {

namespace {

using Kind = FormatItem::Kind;

constexpr std::size_t kMaxRun = 4096;
constexpr int kMaxDepth = 16;

bool is_data(Kind k) { return k == Kind::A || k == Kind::I || k == Kind::E || k == Kind::F; }

// Reads the layout and writes its items straight into the unrolled run: a
// group or repeat count r appends r copies of what it holds.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::vector<FormatItem> parse(std::size_t& reversion) {
        skip_blanks();
        expect('(');
        group(0);
        skip_blanks();
        if (!at_end()) fail("text after the closing parenthesis");
        reversion = last_top_group_;
        return std::move(run_);
    }

    [[noreturn]] void fail(const std::string& why) const {
        throw std::invalid_argument("bad format " + std::string(text_) + ": " + why);
    }

private:
    // The items up to the parenthesis that closes the group.
    void group(int depth) {
        for (;;) {
            skip_separators();
            if (at_end()) fail("missing closing parenthesis");
            const char c = peek();
            if (c == ')') {
                ++pos_;
                return;
            }
            if (c == '\'') {
                literal();
                continue;
            }
            item(depth);
        }
    }

    void item(int depth) {
        const char sign = peek();
        const bool has_sign = sign == '-' || sign == '+';
        if (has_sign) ++pos_;
        const bool has_number = has_sign || std::isdigit(static_cast<unsigned char>(peek()));
        const int number = has_number ? unsigned_number() * (sign == '-' ? -1 : 1) : 1;
        if (at_end()) fail("unexpected end");
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(peek())));
        ++pos_;
        if (letter == 'P') {
            if (!has_number) fail("P needs its scale factor");
            return append({Kind::ScaleFactor, number, 0, 0, {}}, 1);
        }
        if (has_sign) fail("a sign belongs only to a scale factor");
        if (number < 1) fail("counts and widths start at 1");
        switch (letter) {
            case '(': return repeated_group(depth, number);
            case 'X': return append({Kind::Skip, number, 0, 0, {}}, 1);
            case '/': return append({Kind::Slash, 0, 0, 0, {}}, number);
            case 'A': {
                const int width = std::isdigit(static_cast<unsigned char>(peek())) ? width_number() : 0;
                return append({Kind::A, width, 0, 0, {}}, number);
            }
            case 'I': {
                const int width = unsigned_number();  // I0: the width the value needs
                if (peek() == '.') fail("Iw.m is not supported");
                return append({Kind::I, width, 0, 0, {}}, number);
            }
            case 'E':
            case 'F': {
                FormatItem item{letter == 'E' ? Kind::E : Kind::F, width_number(), 0, 0, {}};
                expect('.');
                item.digits = unsigned_number();
                if (letter == 'E' && (peek() == 'E' || peek() == 'e')) {
                    ++pos_;
                    item.exponent_digits = width_number();
                }
                return append(item, number);
            }
            default: fail("unknown item");
        }
    }

    void repeated_group(int depth, int repeat) {
        if (depth + 1 > kMaxDepth) fail("groups nested too deep");
        const std::size_t first = run_.size();
        if (depth == 0) last_top_group_ = first;
        group(depth + 1);
        const std::size_t length = run_.size() - first;
        if (run_.size() + length * static_cast<std::size_t>(repeat - 1) > kMaxRun) fail("too many items");
        run_.reserve(run_.size() + length * static_cast<std::size_t>(repeat - 1));
        for (int r = 1; r < repeat; ++r)
            for (std::size_t k = 0; k < length; ++k) run_.push_back(run_[first + k]);
    }

    void append(const FormatItem& item, int copies) {
        if (run_.size() + static_cast<std::size_t>(copies) > kMaxRun) fail("too many items");
        run_.insert(run_.end(), static_cast<std::size_t>(copies), item);
    }

    // 'text', where '' stands for one apostrophe. The items keep pointing
    // into the layout: "it''s" becomes the two literals "it'" and "s".
    void literal() {
        std::size_t start = ++pos_;
        bool appended = false;
        for (;;) {
            if (at_end()) fail("unterminated literal");
            if (text_[pos_] != '\'') {
                ++pos_;
                continue;
            }
            const bool doubled = pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'';
            const std::size_t end = doubled ? pos_ + 1 : pos_;
            // An empty literal stays an item: like any literal it raises the
            // high-water mark over the blanks of an X before it.
            if (end > start || !appended) append({Kind::Literal, 0, 0, 0, text_.substr(start, end - start)}, 1);
            appended = true;
            pos_ += doubled ? 2 : 1;
            if (!doubled) return;
            start = pos_;
        }
    }

    bool at_end() const { return pos_ >= text_.size(); }
    char peek() const { return at_end() ? '\0' : text_[pos_]; }
    void skip_blanks() {
        while (!at_end() && text_[pos_] == ' ') ++pos_;
    }
    void skip_separators() {
        while (!at_end() && (text_[pos_] == ' ' || text_[pos_] == ',')) ++pos_;
    }
    void expect(char c) {
        if (peek() != c) fail(std::string("expected '") + c + "'");
        ++pos_;
    }
    int unsigned_number() {
        if (!std::isdigit(static_cast<unsigned char>(peek()))) fail("expected a number");
        int n = 0;
        while (std::isdigit(static_cast<unsigned char>(peek()))) {
            n = n * 10 + (text_[pos_++] - '0');
            if (n > 100000) fail("number too large");
        }
        return n;
    }
    int width_number() {
        const int n = unsigned_number();
        if (n < 1) fail("counts and widths start at 1");
        return n;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::vector<FormatItem> run_;
    std::size_t last_top_group_ = 0;
};

// The scale factor in force at every E and F item must be one that item can
// take. kP holds across record ends and reversion, so the items of the
// reversion part are checked both with the k of the first pass and with the
// k the run ends with (every later pass starts with that same k).
void check_scale_factors(const std::vector<FormatItem>& run, std::size_t reversion, const Parser& parser) {
    int scale = 0;
    const auto pass = [&](std::size_t from) {
        for (std::size_t k = from; k < run.size(); ++k) {
            const FormatItem& item = run[k];
            if (item.kind == Kind::ScaleFactor) scale = item.width;
            if (item.kind == Kind::E && !edit::exponent_takes_scale(item.digits, scale))
                parser.fail("scale factor " + std::to_string(scale) + " does not fit an E item");
            if (item.kind == Kind::F && !edit::fixed_takes_scale(item.digits, scale))
                parser.fail("scale factor " + std::to_string(scale) + " does not fit an F item");
        }
    };
    pass(0);
    pass(reversion);
}

}  // namespace

Format::Format(std::string_view layout) : layout_(layout) {
    Parser parser(layout);
    run_ = parser.parse(reversion_);
    bool reversion_has_data = false;
    for (std::size_t k = 0; k < run_.size(); ++k) {
        has_data_ = has_data_ || is_data(run_[k].kind);
        reversion_has_data = reversion_has_data || (k >= reversion_ && is_data(run_[k].kind));
    }
    // Values beyond the data items revert; a part without a data item would
    // write records for ever.
    if (has_data_ && !reversion_has_data) parser.fail("the last top-level group holds no data item");
    check_scale_factors(run_, reversion_, parser);
}

namespace {

// The record being built on the stream.
class RecordBuilder {
public:
    explicit RecordBuilder(TextStream& out) : out_(out) { start(); }

    // Room for `width` characters at the position; gap from X items blanked.
    char* field(int width) {
        const std::size_t end = pos_ + static_cast<std::size_t>(width);
        if (end > capacity_) {
            capacity_ = end + 64;
            base_ = out_.grow_record(capacity_);
        }
        if (pos_ > high_) std::memset(base_ + high_, ' ', pos_ - high_);
        char* at = base_ + pos_;
        pos_ = end;
        high_ = end;
        return at;
    }
    void skip(int n) { pos_ += static_cast<std::size_t>(n); }
    void finish() { out_.end_record(high_); }
    void next() {
        finish();
        start();
    }

private:
    void start() {
        capacity_ = 160;
        base_ = out_.begin_record(capacity_);
        pos_ = high_ = 0;
    }

    TextStream& out_;
    char* base_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t pos_ = 0;
    std::size_t high_ = 0;
};

[[noreturn]] void wrong_kind(const Format& format) {
    throw std::invalid_argument("value of the wrong kind for format " + std::string(format.layout()));
}

bool is_real(const Value& v) { return v.kind == Value::Kind::Float || v.kind == Value::Kind::Double; }

// The field width of a data item: its w, or for A and I0 what the value needs.
int field_width(const FormatItem& item, const Value& v) {
    if (item.width != 0) return item.width;
    if (item.kind == Kind::A) return static_cast<int>(v.s.size());
    return edit::integer_length(v.i);
}

// Kept out of line: inlined into the walk it costs more than the call.
[[gnu::noinline]] void edit_value(char* at, int width, const FormatItem& item, int scale, const Value& v, const Format& format) {
    switch (item.kind) {
        case Kind::I:
            if (v.kind != Value::Kind::Integer) wrong_kind(format);
            return edit::integer(at, width, v.i);
        case Kind::A:
            if (v.kind != Value::Kind::Text) wrong_kind(format);
            return edit::text(at, width, v.s);
        case Kind::E:
            if (!is_real(v)) wrong_kind(format);
            return edit::exponent(at, width, item.digits, scale, v.d, item.exponent_digits);
        default:  // F
            if (!is_real(v)) wrong_kind(format);
            return edit::fixed(at, width, item.digits, v.d, scale);
    }
}

// The items [first, last) with the values from `next` on. Returns false
// when the values ran out at a data item: the walk ends there.
bool walk(RecordBuilder& record, const FormatItem* first, const FormatItem* last, std::span<const Value> values,
          std::size_t& next, int& scale, const Format& format) {
    for (const FormatItem* item = first; item != last; ++item) {
        switch (item->kind) {
            case Kind::Literal: {
                char* at = record.field(static_cast<int>(item->text.size()));
                std::memcpy(at, item->text.data(), item->text.size());
                break;
            }
            case Kind::ScaleFactor: scale = item->width; break;
            case Kind::Skip: record.skip(item->width); break;
            case Kind::Slash: record.next(); break;
            default: {
                if (next == values.size()) return false;
                const Value& v = values[next++];
                const int width = field_width(*item, v);
                edit_value(record.field(width), width, *item, scale, v, format);
                break;
            }
        }
    }
    return true;
}

}  // namespace

void write_formatted_values(TextStream& out, const Format& format, std::span<const Value> values) {
    if (!values.empty() && !format.has_data())
        throw std::invalid_argument("values given to format without data items " + std::string(format.layout()));
    const FormatItem* const first = format.run().data();
    const FormatItem* const last = first + format.run().size();
    RecordBuilder record(out);
    int scale = 0;
    std::size_t next = 0;
    // At the final parenthesis the walk ends, unless values remain: then the
    // record ends and the walk goes on at the reversion point.
    const FormatItem* from = first;
    while (walk(record, from, last, values, next, scale, format) && next < values.size()) {
        record.next();
        from = first + format.reversion_point();
    }
    record.finish();
}

}  // namespace korva
