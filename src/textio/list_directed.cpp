#include "textio/list_directed.h"

#include <cstring>

#include "textio/edit.h"

namespace korva {

namespace {

constexpr std::size_t kLineLimit = 80;

enum class Previous { None, Number, Text };

class ListRecord {
public:
    explicit ListRecord(TextStream& out) : out_(out) { start(); }

    void number(const Value& v) {
        const int width = v.kind == Value::Kind::Integer ? 12 : v.kind == Value::Kind::Float ? 15 : 24;
        if (room() < static_cast<std::size_t>(width)) next();
        char* at = base_ + pos_;
        switch (v.kind) {
            case Value::Kind::Integer: edit::integer(at, 12, v.i); break;
            case Value::Kind::Float: edit::general(at, 15, 7, 2, v.d); break;
            default: edit::general(at, 24, 15, 3, v.d); break;
        }
        pos_ += static_cast<std::size_t>(width);
        previous_ = Previous::Number;
    }

    void text(std::string_view s) {
        const std::size_t room_before = room();
        if (previous_ == Previous::None && s.size() <= room_before) {
            base_[pos_++] = ' ';
        } else if (previous_ == Previous::Number && room_before >= 1) {
            base_[pos_++] = ' ';  // separator between a number and a text
        }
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
