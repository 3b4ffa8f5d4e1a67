/*
 * Packs values into records, moving to a new one when a number or text does not fit.
 * write_list_values passes each value in order to one ListRecord, which formats numbers through
 * one-item layouts and copies texts itself. The write position and the kind of the previous value
 * decide where blanks go. finish must come last, since it ends the open record.
 */
#include "textio/list_directed.h"

#include <cstring>

#include "textio/record.h"

namespace korva {

namespace {

constexpr std::size_t kLineLimit = 80;

constexpr const auto& integer_item = layout<"(" + list_integer_field + ")">;
constexpr const auto& float_item = layout<"(" + list_float_field + ")">;
constexpr const auto& double_item = layout<"(" + list_double_field + ")">;

enum class Previous { None, Number, Text };

class ListRecord {
public:
    explicit ListRecord(TextStream& out) : out_(out) { start(); }

    void number(const Value& v) {
        switch (v.kind) {
            case Value::Kind::Integer: return put<integer_item>(v.i);
            case Value::Kind::Float: return put<float_item>(v.d);
            // Text would land here too, so the caller must send it to text() instead.
            default: return put<double_item>(v.d);
        }
    }

    template <const auto& Item, class V>
    void put(V v) {
        // Numbers are not split: six integers of 12 characters leave 8, so a seventh opens a new
        // record.
        if (room() < row_bytes<Item, 1>) next();
        pos_ += format_row<Item>(base_ + pos_, v);
        previous_ = Previous::Number;
    }

    void text(std::string_view s) {
        const std::size_t room_before = room();
        if (previous_ == Previous::None && s.size() <= room_before) {
            base_[pos_++] = ' ';
        } else if (previous_ == Previous::Number && room_before >= 1) {
            base_[pos_++] = ' ';  // separator between a number and a text
        }
        // Compares with the room before the blank was added: a first text of 80 characters gets
        // its blank, stays here and splits into 79 and 1.
        if (s.size() > room_before && pos_ > 0) {
            next();
            base_[pos_++] = ' ';
        }
        // A text longer than what is left is split over records.
        while (s.size() > room()) {
            const std::size_t part = room();
            std::memcpy(base_ + pos_, s.data(), part);
            pos_ += part;
            s.remove_prefix(part);
            next();
        }
        // An empty view may hold a null pointer, which memcpy must not be given.
        if (!s.empty()) std::memcpy(base_ + pos_, s.data(), s.size());
        pos_ += s.size();
        previous_ = Previous::Text;
    }

    void finish() {
        if (pos_ == 0) base_[pos_++] = ' ';
        out_.end_record(pos_);
    }

private:
    std::size_t room() const { return kLineLimit - pos_; }
    void start() {
        base_ = out_.begin_record(kLineLimit);
        pos_ = 0;
        previous_ = Previous::None;
    }
    void next() {
        out_.end_record(pos_);
        start();
    }

    TextStream& out_;
    char* base_ = nullptr;
    std::size_t pos_ = 0;
    Previous previous_ = Previous::None;
};

}  // namespace

void write_list_values(TextStream& out, std::span<const Value> values) {
    ListRecord record(out);
    for (const Value& v : values) {
        if (v.kind == Value::Kind::Text) {
            record.text(v.s);
        } else {
            record.number(v);
        }
    }
    record.finish();
}

}  // namespace korva
