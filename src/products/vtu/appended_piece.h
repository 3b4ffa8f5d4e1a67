// The XML of a VTK file whose arrays all follow in one raw appended block:
// each <DataArray> names its offset in the block, and the block holds, per
// array, its byte count (UInt64) and then its values, little-endian.
//
// The layout depends only on the array sizes, so it is laid out once into a
// file image; values are then stored straight into the image.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace korva {

struct ArrayShape {
    std::string_view type;  // "Float64", "Int64", "Int32", "UInt8"
    std::string_view name;  // empty: no Name attribute (the points)
    int components = 1;
    std::int64_t tuples = 0;
};

class AppendedPiece {
public:
    // XML text as given (element tags, indentation, line ends).
    void text(std::string_view xml);
    // A <DataArray/> element at `indent`; returns its place, to be turned
    // into an address of the image by values().
    std::size_t data_array(std::string_view indent, const ArrayShape& shape);

    // The file image: the XML head, the block with every byte count in place
    // (values still zero) and the closing tags. Called once, after the arrays.
    std::vector<char> image() const;
    // Where the values of the array at `place` start in the image.
    std::size_t values(std::size_t place) const { return head_.size() + block_head().size() + place; }

private:
    std::string_view block_head() const;

    std::string head_;
    std::size_t block_bytes_ = 0;
    std::vector<std::pair<std::size_t, std::uint64_t>> counts_;  // place of each count, and the count
};

// Stores `value` little-endian at `at`; returns the address after it.
template <class T>
char* put_le(char* at, T value) {
    std::memcpy(at, &value, sizeof value);
    if constexpr (std::endian::native == std::endian::big) std::reverse(at, at + sizeof value);
    return at + sizeof value;
}

}  // namespace korva
