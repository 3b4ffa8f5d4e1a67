#include "textio/format.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>
#include <string>

#include "textio/edit.h"

namespace korva {

namespace {

using Kind = FormatItem::Kind;

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::vector<FormatItem> parse(int& reversion) {
        skip_blanks();
        expect('(');
        std::vector<int> open_groups;
        int last_top_group = -1;
        for (;;) {
            skip_separators();
            if (at_end()) fail("missing closing parenthesis");
            const char c = peek();
            if (c == ')') {
                ++pos_;
                if (open_groups.empty()) break;
                const int open = open_groups.back();
                open_groups.pop_back();
                items_.push_back({Kind::GroupClose, 1, 0, 0, 0, open, {}});
                continue;
            }
            if (c == '\'') {
                items_.push_back({Kind::Literal, 1, 0, 0, 0, -1, literal()});
                continue;
            }
            if (c == '/') {
                ++pos_;
                items_.push_back({Kind::Slash, 1, 0, 0, 0, -1, {}});
                continue;
            }
            const bool has_number = std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+';
            const int number = has_number ? signed_number() : 1;
            if (at_end()) fail("unexpected end");
            const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(peek())));
            ++pos_;
            switch (letter) {
                case '(':
                    if (open_groups.empty()) last_top_group = static_cast<int>(items_.size());
                    open_groups.push_back(static_cast<int>(items_.size()));
                    items_.push_back({Kind::GroupOpen, number, 0, 0, 0, -1, {}});
                    break;
                case 'P': items_.push_back({Kind::ScaleFactor, 1, number, 0, 0, -1, {}}); break;
                case 'X': items_.push_back({Kind::Skip, 1, number, 0, 0, -1, {}}); break;
                case '/': items_.push_back({Kind::Slash, number, 0, 0, 0, -1, {}}); break;
                case 'A': {
                    const int width = std::isdigit(static_cast<unsigned char>(peek())) ? unsigned_number() : 0;
                    items_.push_back({Kind::A, number, width, 0, 0, -1, {}});
                    break;
                }
                case 'I': items_.push_back({Kind::I, number, unsigned_number(), 0, 0, -1, {}}); break;
                case 'E':
                case 'F': {
                    FormatItem item{letter == 'E' ? Kind::E : Kind::F, number, unsigned_number(), 0, 0, -1, {}};
                    expect('.');
                    item.digits = unsigned_number();
                    if (letter == 'E' && (peek() == 'E' || peek() == 'e')) {
                        ++pos_;
                        item.exponent_digits = unsigned_number();
                    }
                    items_.push_back(item);
                    break;
                }
                default: fail("unknown item");
            }
        }
        skip_blanks();
        if (!at_end()) fail("text after the closing parenthesis");
        reversion = last_top_group < 0 ? 0 : last_top_group;
        return std::move(items_);
    }

private:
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
    int signed_number() {
        const char sign = peek();
        if (sign == '-' || sign == '+') ++pos_;
        const int n = unsigned_number();
        return sign == '-' ? -n : n;
    }
    std::string_view literal() {
        const std::size_t start = ++pos_;
        while (!at_end() && text_[pos_] != '\'') ++pos_;
        if (at_end()) fail("unterminated literal");
        return text_.substr(start, pos_++ - start);
    }
    [[noreturn]] void fail(const std::string& why) const {
        throw std::invalid_argument("bad format " + std::string(text_) + ": " + why);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::vector<FormatItem> items_;
};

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
        if (pos_ > high_) std::fill(base_ + high_, base_ + pos_, ' ');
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

void edit_value(char* at, const FormatItem& item, int scale, const Value& v, const Format& format) {
    switch (item.kind) {
        case Kind::I:
            if (v.kind != Value::Kind::Integer) wrong_kind(format);
            return edit::integer(at, item.width, v.i);
        case Kind::A:
            if (v.kind != Value::Kind::Text) wrong_kind(format);
            return edit::text(at, item.width == 0 ? static_cast<int>(v.s.size()) : item.width, v.s);
        case Kind::E:
            if (v.kind != Value::Kind::Float && v.kind != Value::Kind::Double) wrong_kind(format);
            return edit::exponent(at, item.width, item.digits, scale, v.d, item.exponent_digits);
        case Kind::F:
            if (v.kind != Value::Kind::Float && v.kind != Value::Kind::Double) wrong_kind(format);
            return edit::fixed(at, item.width, item.digits, v.d);
        default: return;
    }
}

bool is_data(Kind k) { return k == Kind::A || k == Kind::I || k == Kind::E || k == Kind::F; }

constexpr std::size_t kMaxUnrolled = 512;

// Appends items [first, last) with every group and repeat count unrolled;
// false when the result grows beyond kMaxUnrolled.
bool unroll(const std::vector<FormatItem>& items, int first, int last, std::vector<FormatItem>& out) {
    for (int idx = first; idx < last; ++idx) {
        const FormatItem& item = items[static_cast<std::size_t>(idx)];
        if (item.kind == Kind::GroupOpen) {
            int close = idx + 1;
            while (items[static_cast<std::size_t>(close)].kind != Kind::GroupClose ||
                   items[static_cast<std::size_t>(close)].partner != idx)
                ++close;
            for (int r = 0; r < std::max(item.repeat, 1); ++r)
                if (!unroll(items, idx + 1, close, out)) return false;
            idx = close;
            continue;
        }
        const int copies = is_data(item.kind) || item.kind == Kind::Slash ? item.repeat : 1;
        for (int r = 0; r < copies; ++r) {
            if (out.size() == kMaxUnrolled) return false;
            out.push_back(item);
            out.back().repeat = 1;
        }
    }
    return true;
}

}  // namespace

Format::Format(std::string_view layout) : layout_(layout) {
    items_ = Parser(layout).parse(reversion_);
    for (const FormatItem& item : items_) has_data_ = has_data_ || is_data(item.kind);
    if (unroll(items_, 0, static_cast<int>(items_.size()), unrolled_)) {
        for (const FormatItem& item : unrolled_) unrolled_data_items_ += is_data(item.kind) ? 1 : 0;
    } else {
        unrolled_.clear();
    }
}

namespace {

// The straight walk over the unrolled items: no group can repeat and no
// value is left over for reversion.
void walk_unrolled(RecordBuilder& record, const Format& format, std::span<const Value> values) {
    int scale = 0;
    std::size_t next_value = 0;
    for (const FormatItem& item : format.unrolled()) {
        switch (item.kind) {
            case Kind::Literal: {
                char* at = record.field(static_cast<int>(item.text.size()));
                std::memcpy(at, item.text.data(), item.text.size());
                break;
            }
            case Kind::ScaleFactor: scale = item.width; break;
            case Kind::Skip: record.skip(item.width); break;
            case Kind::Slash: record.next(); break;
            default: {
                if (next_value == values.size()) return;
                const Value& v = values[next_value++];
                const int width = item.kind == Kind::A && item.width == 0 ? static_cast<int>(v.s.size()) : item.width;
                edit_value(record.field(width), item, scale, v, format);
                break;
            }
        }
    }
}

}  // namespace

void write_formatted_values(TextStream& out, const Format& format, std::span<const Value> values) {
    if (!format.unrolled().empty() && values.size() <= format.unrolled_data_items()) {
        RecordBuilder record(out);
        walk_unrolled(record, format, values);
        record.finish();
        return;
    }
    const std::vector<FormatItem>& items = format.items();
    const int count = static_cast<int>(items.size());
    RecordBuilder record(out);
    struct Group {
        int open;
        int left;
    };
    Group groups[16];
    int depth = 0;
    int scale = 0;
    std::size_t next_value = 0;
    int idx = 0;
    for (;;) {
        if (idx == count) {
            // The final parenthesis: done, unless values remain for reversion.
            if (next_value == values.size() || !format.has_data()) break;
            record.next();
            idx = format.reversion_point();
            continue;
        }
        const FormatItem& item = items[static_cast<std::size_t>(idx)];
        switch (item.kind) {
            case Kind::Literal: {
                const int len = static_cast<int>(item.text.size());
                char* at = record.field(len);
                for (int k = 0; k < len; ++k) at[k] = item.text[static_cast<std::size_t>(k)];
                break;
            }
            case Kind::ScaleFactor: scale = item.width; break;
            case Kind::Skip: record.skip(item.width); break;
            case Kind::Slash:
                for (int k = 0; k < item.repeat; ++k) record.next();
                break;
            case Kind::GroupOpen:
                if (depth == 16) throw std::invalid_argument("format nested too deep");
                groups[depth++] = {idx, item.repeat};
                break;
            case Kind::GroupClose:
                if (--groups[depth - 1].left > 0) {
                    idx = groups[depth - 1].open;
                } else {
                    --depth;
                }
                break;
            default:  // a data item, repeat times
                for (int k = 0; k < item.repeat; ++k) {
                    if (next_value == values.size()) {
                        record.finish();
                        return;
                    }
                    const Value& v = values[next_value++];
                    const int width = item.kind == Kind::A && item.width == 0 ? static_cast<int>(v.s.size()) : item.width;
                    edit_value(record.field(width), item, scale, v, format);
                }
                break;
        }
        ++idx;
    }
    record.finish();
}

}  // namespace korva
