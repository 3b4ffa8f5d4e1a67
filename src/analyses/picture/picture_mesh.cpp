/*
 * Sorts a mesh's elements into the active and inactive shapes to draw, and derives from them the
 * materials, the mean area, the extent and the outline. One pass over the elements fills the
 * lists; the extent and the outline are worked out afterwards because they read the finished
 * lists.
 */
#include "analyses/picture/picture_mesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/element_area.h"

namespace korva {

namespace {

// The extent of the elements drawn; with none, the first node at finite
// coordinates, or else the unit square, so that the page still has a scale.
Extent drawn_extent(const Mesh& mesh, const PictureMesh& cells) {
    Extent extent;
    for (const auto* list : {&cells.active, &cells.inactive}) {
        for (const ElementShape& element : *list) extent.add_corners(element);
    }
    // The test on the extent ends the loop at the first usable node, and skips it when any element
    // was added.
    for (std::size_t n = 0; extent.empty() && n < static_cast<std::size_t>(mesh.nodes()); ++n) {
        if (std::isfinite(mesh.X[n]) && std::isfinite(mesh.Y[n])) extent.add({mesh.X[n], mesh.Y[n]});
    }
    if (extent.empty()) extent = {{0.0, 0.0}, {1.0, 1.0}};
    return extent;
}

// The sides of the active elements met once, by their nodes.
std::vector<ElementSide> outline_of(const std::vector<ElementShape>& active) {
    struct Met {
        std::int32_t low;
        std::int32_t high;
        ElementSide side;
    };
    std::vector<Met> sides;
    for (std::size_t e = 0; e < active.size(); ++e) {
        const ElementShape& element = active[e];
        for (int j = 0; j < element.corners; ++j) {
            const std::int32_t a = element.node[static_cast<std::size_t>(j)];
            const std::int32_t b = element.node[static_cast<std::size_t>((j + 1) % element.corners)];
            // The smaller node goes first, so a side run from 7 to 4 in one element and from 4 to
            // 7 in its neighbour gets the same key (4, 7).
            sides.push_back({std::min(a, b), std::max(a, b), {static_cast<std::uint32_t>(e), static_cast<std::uint8_t>(j)}});
        }
    }
    const auto key = [](const Met& m) { return std::pair(m.low, m.high); };
    std::sort(sides.begin(), sides.end(), [&](const Met& x, const Met& y) { return key(x) < key(y); });
    std::vector<ElementSide> outline;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        // After sorting, equal sides lie next to each other, so looking one place either way is
        // enough; a side met three times is dropped as well. The outline comes out in order of
        // node numbers, not as a path around the region.
        const bool shared = (i > 0 && key(sides[i - 1]) == key(sides[i])) || (i + 1 < sides.size() && key(sides[i + 1]) == key(sides[i]));
        if (!shared) outline.push_back(sides[i].side);
    }
    return outline;
}

}  // namespace

void collect_picture_mesh(const Mesh& mesh, PictureMesh& into) {
    // Results of an earlier call are dropped, so the same object can be filled again.
    into = {};
    into.coloured.assign(static_cast<std::size_t>(mesh.nodes()), 0);
    long double total_area = 0.0L;
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        const bool active = mesh.elements.active(e);
        const std::optional<ElementShape> shape = placed_shape(mesh, e);
        if (!shape) {
            // The flow region's rule: a corner naming no node, or one at coordinates not finite.
            if (active) ++(mesh.corners_name_nodes(e) ? into.not_finite : into.left_out);
            continue;
        }
        const long double area = element_area(*shape);
        // Written as a negation so that an area that is not a number is skipped too.
        if (!(area > 0.0L)) continue;
        if (!active) {
            into.inactive.push_back(*shape);
            continue;
        }
        into.active.push_back(*shape);
        total_area += area;
        into.materials.push_back(mesh.elements.MAT(e));
        for (int j = 0; j < shape->corners; ++j) into.coloured[corner_node(*shape, j)] = 1;
    }
    // One entry per active element was added above: 3, 1, 3 becomes 1, 3.
    std::sort(into.materials.begin(), into.materials.end());
    into.materials.erase(std::unique(into.materials.begin(), into.materials.end()), into.materials.end());
    // With no active element the mean stays 0 instead of dividing by zero.
    if (!into.active.empty()) into.mean_area = static_cast<double>(total_area / static_cast<long double>(into.active.size()));
    into.extent = drawn_extent(mesh, into);
    into.outline = outline_of(into.active);
}

}  // namespace korva
