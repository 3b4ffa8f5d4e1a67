/*
 * Lays the nodes' coordinate texts end to end in one buffer of fixed 26-character slots, so node 2
 * takes characters 52 to 77.
 */
#include "products/node_places.h"

#include "textio/record.h"

namespace korva {

static_assert(row_bytes<node_place, 2> == NodePlaces::kChars);

NodePlaces::NodePlaces(const Mesh& mesh) : text_(kChars * static_cast<std::size_t>(mesh.nodes())) {
    for (std::int32_t i = 0; i < mesh.nodes(); ++i) {
        format_row<node_place>(text_.data() + kChars * static_cast<std::size_t>(i), mesh.X[i], mesh.Y[i]);
    }
}

}  // namespace korva
