// NEUMODEL: the model part of the neutral file, blocks 100 to 404.
#include <algorithm>
#include <string>

#include "textio/failure.h"
#include "writers/neutral/neutral_blocks.h"
#include "writers/neutral/neutral_writer.h"

namespace korva {

namespace {

// Property numbers are written in I5: a larger one would come out as
// asterisks (and ask for millions of property records), so it is refused
// before the file receives anything.
constexpr std::int32_t largest_property = 99999;

// The largest material number of all elements, active or not; at least 1.
std::int32_t property_count(const ElementTable& elements, std::int32_t NUMEL, std::int32_t maxnode) {
    std::int32_t NMAT = 1;
    const std::int32_t count = entity_count(NUMEL, maxnode);
    for (std::int32_t e = 1; e <= count; ++e) NMAT = std::max(NMAT, MAT(elements, maxnode, e));
    return NMAT;
}

}  // namespace

void NEUMODEL(TextStream& out, const NodeArray<double>& X, const NodeArray<double>& Y, const ElementTable& elements,
              std::int32_t NUMNP, std::int32_t NUMEL, std::int32_t maxnode) {
    const std::int32_t NMAT = property_count(elements, NUMEL, maxnode);
    if (NMAT > largest_property) {
        throw Failure("material number too large for the neutral file", out.name(),
                      "largest MAT " + std::to_string(NMAT) + ", at most " + std::to_string(largest_property));
    }
    neutral::write_header_blocks(out, NMAT);
    neutral::write_node_block(out, X, Y, NUMNP, maxnode);
    neutral::write_element_block(out, elements, NUMEL, maxnode);
}

}  // namespace korva
