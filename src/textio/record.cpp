#include "textio/record.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace korva {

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

[[noreturn]] void wrong_kind(const LayoutView& layout) {
    throw std::invalid_argument("value of the wrong kind for layout " + std::string(layout.text));
}

bool is_real(const Value& v) { return v.kind == Value::Kind::Float || v.kind == Value::Kind::Double; }

// The field width of a data field: its w, or for A and I0 what the value needs.
int field_width(const Field& field, const Value& v) {
    if (field.width != 0) return field.width;
    if (field.kind == FieldKind::A) return static_cast<int>(v.s.size());
    return edit::integer_length(v.i);
}

// Kept out of line: inlined into the walk it costs more than the call.
[[gnu::noinline]] void write_value(char* at, int width, const Field& field, int scale, const Value& v,
                                   const LayoutView& layout) {
    switch (field.kind) {
        case FieldKind::I:
            if (v.kind != Value::Kind::Integer) wrong_kind(layout);
            return edit::integer(at, width, v.i);
        case FieldKind::A:
            if (v.kind != Value::Kind::Text) wrong_kind(layout);
            return edit::text(at, width, v.s);
        case FieldKind::E:
            if (!is_real(v)) wrong_kind(layout);
            return edit::exponent(at, width, field.digits, scale, v.d, field.exponent_digits);
        case FieldKind::G:
            if (!is_real(v)) wrong_kind(layout);
            return edit::general(at, width, field.digits, field.exponent_digits, v.d);
        default:  // F
            if (!is_real(v)) wrong_kind(layout);
            return edit::fixed(at, width, field.digits, v.d, scale);
    }
}

// The fields [first, last) with the values from `next` on. Returns false
// when the values ran out at a data field: the walk ends there.
bool walk(RecordBuilder& record, const Field* first, const Field* last, std::span<const Value> values,
          std::size_t& next, int& scale, const LayoutView& layout) {
    for (const Field* field = first; field != last; ++field) {
        switch (field->kind) {
            case FieldKind::Text: {
                char* at = record.field(field->width);
                std::memcpy(at, layout.text.data() + field->text_at, static_cast<std::size_t>(field->width));
                break;
            }
            case FieldKind::Scale: scale = field->width; break;
            case FieldKind::Skip: record.skip(field->width); break;
            case FieldKind::Slash: record.next(); break;
            default: {
                if (next == values.size()) return false;
                const Value& v = values[next++];
                const int width = field_width(*field, v);
                write_value(record.field(width), width, *field, scale, v, layout);
                break;
            }
        }
    }
    return true;
}

}  // namespace

void write_values(TextStream& out, const LayoutView& layout, std::span<const Value> values) {
    if (!values.empty() && !layout.has_data)
        throw std::invalid_argument("values given to a layout without data items " + std::string(layout.text));
    const Field* const first = layout.run.data();
    const Field* const last = first + layout.run.size();
    RecordBuilder record(out);
    int scale = 0;
    std::size_t next = 0;
    // At the final parenthesis the walk ends, unless values remain: then the
    // record ends and the walk goes on at the reversion point.
    const Field* from = first;
    while (walk(record, from, last, values, next, scale, layout) && next < values.size()) {
        record.next();
        from = first + layout.reversion;
    }
    record.finish();
}

}  // namespace korva
