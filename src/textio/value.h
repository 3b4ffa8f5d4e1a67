// One value handed to a record: a 32-bit integer, a 32-bit float, a 64-bit
// double or a text. Built implicitly at the call site, so that
//     write_formatted(out, node_row, i, x, y);
// reads like the record it writes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korva {

struct Value {
    enum class Kind : std::uint8_t { Integer, Float, Double, Text };

    Kind kind;
    std::int32_t i = 0;
    double d = 0.0;  // a Float holds its exact value widened to double
    std::string_view s;

    constexpr Value() : kind(Kind::Integer) {}
    constexpr Value(std::int32_t v) : kind(Kind::Integer), i(v) {}
    constexpr Value(float v) : kind(Kind::Float), d(static_cast<double>(v)) {}
    constexpr Value(double v) : kind(Kind::Double), d(v) {}
    constexpr Value(std::string_view v) : kind(Kind::Text), s(v) {}
    constexpr Value(const char* v) : kind(Kind::Text), s(v) {}

    // Other integer and real types must be converted on purpose. A char or a
    // bool would otherwise pass as an integer: write_list(out, ',') would
    // print "          44", not a comma.
    Value(char) = delete;
    Value(bool) = delete;
    Value(long) = delete;
    Value(unsigned) = delete;
    Value(std::size_t) = delete;
    Value(long double) = delete;
};

// A fixed-width text (such as the 80-character TITLE) as consecutive pieces of
// `Width` characters, the values of a repeated Aw item (20A4), stored at `out`.
template <std::size_t Width, std::size_t N>
void put_text_pieces(const std::array<char, N>& text, Value* out) {
    for (std::size_t k = 0; k < N / Width; ++k) out[k] = Value(std::string_view(text.data() + k * Width, Width));
}

// The nearest 32-bit float of a double (a list item of the float kind).
inline float narrow(double v) { return static_cast<float>(v); }

}  // namespace korva
