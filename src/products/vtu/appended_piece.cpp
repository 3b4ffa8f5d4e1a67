/*
 * Lays out a VTK file in two stages: calls append to the XML head while reserving room for each
 * array in the raw block, then image() joins head, block and closing tags into one buffer. Places
 * are counted from the block's start, so values() holds only once the head is complete.
 */
#include "products/vtu/appended_piece.h"

namespace korva {

namespace {

// Offsets count from the byte after the underscore, which marks where raw data begins.
constexpr std::string_view kBlockHead = "  <AppendedData encoding=\"raw\">\n   _";
constexpr std::string_view kTail = "\n  </AppendedData>\n</VTKFile>\n";

std::size_t value_bytes(std::string_view type) {
    // UInt8, like any name not listed here, counts as one byte.
    if (type == "Float64" || type == "Int64") return 8;
    if (type == "Int32") return 4;
    return 1;
}

}  // namespace

void AppendedPiece::text(std::string_view xml) { head_ += xml; }

std::size_t AppendedPiece::data_array(std::string_view indent, const ArrayShape& shape) {
    const auto bytes = static_cast<std::uint64_t>(shape.tuples) * static_cast<std::uint64_t>(shape.components) *
                       value_bytes(shape.type);
    head_ += indent;
    head_ += "<DataArray type=\"";
    head_ += shape.type;
    head_ += '"';
    if (!shape.name.empty()) {
        head_ += " Name=\"";
        head_ += shape.name;
        head_ += '"';
    }
    if (shape.components != 1) head_ += " NumberOfComponents=\"" + std::to_string(shape.components) + '"';
    // Field data needs the count; elsewhere the piece gives it, and it does no harm.
    head_ += " NumberOfTuples=\"" + std::to_string(shape.tuples) + '"';
    head_ += " format=\"appended\" offset=\"" + std::to_string(block_bytes_) + "\"/>\n";
    // The offset names the byte count, the returned place the values after it. A first Float64
    // array of 10 tuples with 3 components has 240 bytes: offset 0, place 8. The next array gets
    // offset 248 and place 256.
    counts_.emplace_back(block_bytes_, bytes);
    block_bytes_ += sizeof(std::uint64_t) + bytes;
    return block_bytes_ - bytes;
}

std::string_view AppendedPiece::block_head() const { return kBlockHead; }

std::vector<char> AppendedPiece::image() const {
    std::vector<char> file(head_.size() + kBlockHead.size() + block_bytes_ + kTail.size());
    char* at = std::copy(head_.begin(), head_.end(), file.data());
    char* block = std::copy(kBlockHead.begin(), kBlockHead.end(), at);
    // An odd-sized UInt8 array leaves later counts unaligned; put_le copies bytes, so that does no
    // harm.
    for (const auto& [place, bytes] : counts_) put_le(block + place, bytes);
    std::copy(kTail.begin(), kTail.end(), block + block_bytes_);
    return file;
}

}  // namespace korva
