// NEUMODEL: the model part of the neutral file, blocks 100 to 404.
#include <algorithm>
#include <string>

#include "base/failure.h"
#include "products/neutral/neutral_blocks.h"
#include "products/neutral/neutral_writer.h"

namespace korva {

namespace {

// Property numbers are written in I5: a larger one would come out as
// asterisks (and ask for millions of property records), so it is refused
// before the file receives anything.
constexpr std::int32_t largest_property = 99999;

// The largest material number of all elements, active or not; at least 1.
std::int32_t property_count(const Mesh& mesh) {
    std::int32_t NMAT = 1;
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) NMAT = std::max(NMAT, mesh.elements.MAT(e));
    return NMAT;
}

}  // namespace

void NEUMODEL(TextStream& out, const Mesh& mesh) {
    const std::int32_t NMAT = property_count(mesh);
    if (NMAT > largest_property) {
        throw Failure("material number too large for the neutral file", out.name(),
                      "largest MAT " + std::to_string(NMAT) + ", at most " + std::to_string(largest_property));
    }
    neutral::write_header_blocks(out, NMAT);
    neutral::write_node_block(out, mesh);
    neutral::write_element_block(out, mesh);
}

}  // namespace korva
