/*
 * Boxes grow point by point from an inverted, infinite start; node scans drop non-finite
 * coordinates first, while element corners go in unfiltered.
 */
#include "model/mesh_extent.h"

#include <cmath>

namespace korva {

void Extent::add(Point at) {
    // x() and y() return copies, so the widened ranges must be written back; a first point (3, 5)
    // becomes both low and high.
    Range across = x(), up = y();
    across.add(at.x);
    up.add(at.y);
    low = {across.min, up.min};
    high = {across.max, up.max};
}

void Extent::add_corners(const ElementShape& shape) {
    for (std::size_t j = 0; j < static_cast<std::size_t>(shape.corners); ++j) add({shape.x[j], shape.y[j]});
}

namespace {

bool finite_node(const Mesh& mesh, std::size_t at) { return std::isfinite(mesh.X[at]) && std::isfinite(mesh.Y[at]); }

}  // namespace

Extent node_extent(const Mesh& mesh) {
    Extent extent;
    for (std::size_t at = 0; at < static_cast<std::size_t>(mesh.nodes()); ++at) {
        // An infinity would pass Range's comparisons and stretch the box, so one such coordinate
        // drops the whole node.
        if (finite_node(mesh, at)) extent.add({mesh.X[at], mesh.Y[at]});
    }
    return extent;
}

std::int64_t nodes_not_finite(const Mesh& mesh) {
    std::int64_t count = 0;
    for (std::size_t at = 0; at < static_cast<std::size_t>(mesh.nodes()); ++at) count += finite_node(mesh, at) ? 0 : 1;
    return count;
}

Extent extent_of(std::span<const ElementShape> shapes) {
    Extent extent;
    for (const ElementShape& shape : shapes) extent.add_corners(shape);
    return extent;
}

}  // namespace korva
