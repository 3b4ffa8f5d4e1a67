#include "analyses/picture/picture_mesh.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

PictureElement element_of(const Mesh& mesh, std::int32_t e) {
    PictureElement element;
    element.number = e;
    element.material = mesh.elements.MAT(e);
    element.corners = mesh.elements.corner_count(e);
    for (std::int32_t j = 1; j <= element.corners; ++j) element.node[j - 1] = mesh.elements.NODE(e, j) - 1;
    return element;
}

// Shoelace over the corners; NaN when a coordinate is not a number.
double area_of(const Mesh& mesh, const PictureElement& element) {
    double twice = 0.0;
    for (int j = 0; j < element.corners; ++j) {
        const auto a = static_cast<std::size_t>(element.node[j]);
        const auto b = static_cast<std::size_t>(element.node[(j + 1) % element.corners]);
        twice += mesh.X[a] * mesh.Y[b] - mesh.X[b] * mesh.Y[a];
    }
    return std::fabs(twice) / 2.0;
}

void widen(Extent& extent, bool& any, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!any) extent = {{x, y}, {x, y}};
    any = true;
    extent.low = {std::min(extent.low.x, x), std::min(extent.low.y, y)};
    extent.high = {std::max(extent.high.x, x), std::max(extent.high.y, y)};
}

void find_extent(const Mesh& mesh, PictureMesh& into) {
    bool any = false;
    into.extent = {};
    for (const auto* list : {&into.active, &into.inactive}) {
        for (const PictureElement& element : *list) {
            for (int j = 0; j < element.corners; ++j) {
                const auto node = static_cast<std::size_t>(element.node[j]);
                widen(into.extent, any, mesh.X[node], mesh.Y[node]);
            }
        }
    }
    for (std::int32_t n = 0; !any && n < mesh.nodes(); ++n) {
        widen(into.extent, any, mesh.X[static_cast<std::size_t>(n)], mesh.Y[static_cast<std::size_t>(n)]);
    }
}

}  // namespace

void collect_picture_mesh(const Mesh& mesh, PictureMesh& into) {
    into = {};
    into.coloured.assign(static_cast<std::size_t>(mesh.nodes()), 0);
    double total_area = 0.0;
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        const bool active = mesh.elements.active(e);
        if (!mesh.corners_name_nodes(e)) {
            into.left_out += active ? 1 : 0;
            continue;
        }
        const PictureElement element = element_of(mesh, e);
        const double area = area_of(mesh, element);
        if (!(area > 0.0) || !std::isfinite(area)) continue;
        if (!active) {
            into.inactive.push_back(element);
            continue;
        }
        into.active.push_back(element);
        total_area += area;
        into.materials.push_back(element.material);
        for (int j = 0; j < element.corners; ++j) into.coloured[static_cast<std::size_t>(element.node[j])] = 1;
    }
    std::sort(into.materials.begin(), into.materials.end());
    into.materials.erase(std::unique(into.materials.begin(), into.materials.end()), into.materials.end());
    if (!into.active.empty()) into.mean_area = total_area / static_cast<double>(into.active.size());
    find_extent(mesh, into);
}

}  // namespace korva
