#include "analyses/picture/picture_mesh.h"

#include <algorithm>
#include <cmath>

#include "analyses/common/element_shape.h"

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

// Shoelace over the corners relative to the element (finite for every
// finite size and place), then scaled back in long double, whose range
// holds the area of any element of finite corners.
long double area_of(const Mesh& mesh, const PictureElement& element) {
    std::array<double, 4> x{}, y{};
    for (std::size_t j = 0; j < static_cast<std::size_t>(element.corners); ++j) {
        x[j] = mesh.X[static_cast<std::size_t>(element.node[j])];
        y[j] = mesh.Y[static_cast<std::size_t>(element.node[j])];
    }
    const LocalFrame frame(x.data(), y.data(), element.corners);
    double twice = 0.0;
    for (std::size_t j = 0; j < static_cast<std::size_t>(element.corners); ++j) {
        const std::size_t k = (j + 1) % static_cast<std::size_t>(element.corners);
        const LocalPoint a = frame.local(x[j], y[j]), b = frame.local(x[k], y[k]);
        twice += a.u * b.v - b.u * a.v;
    }
    const long double size = 2.0L * frame.half_size();
    return std::fabs(static_cast<long double>(twice)) / 2.0L * size * size;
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
    long double total_area = 0.0L;
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        const bool active = mesh.elements.active(e);
        if (!mesh.corners_name_nodes(e)) {
            into.left_out += active ? 1 : 0;
            continue;
        }
        if (!corners_finite(mesh, e)) {
            into.not_finite += active ? 1 : 0;
            continue;
        }
        const PictureElement element = element_of(mesh, e);
        const long double area = area_of(mesh, element);
        if (!(area > 0.0L)) continue;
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
    if (!into.active.empty()) into.mean_area = static_cast<double>(total_area / static_cast<long double>(into.active.size()));
    find_extent(mesh, into);
}

}  // namespace korva
