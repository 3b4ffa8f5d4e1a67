/*
 * Turns a place and one step's results into a number. For a point, nodal quantities are summed
 * over its element's corners with the weights kept in the place, so no step repeats the search,
 * while velocities are read from the element's own row. Gradients are evaluated from the corner
 * total heads: once for a point, and for a node as an average over a list that elements_at_node
 * builds beforehand and the caller hands to node_gradient at every step.
 */
#include "analyses/probe/place_values.h"

#include <cmath>
#include <optional>

#include "model/nodal_fields.h"

namespace korva {

namespace {

// Corner nodes count from 1 and the arrays from 0, hence the - 1. Stopping at place.corners leaves
// a triangle's fourth slot unread. Four weights of 0.25 on values 1, 2, 3 and 4 give 2.5.
double weighted(const ProbePlace& place, const NodeArray<double>& values) {
    double sum = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(place.corners); ++i) {
        sum += place.weights[i] * values[place.corner_node[i] - 1];
    }
    return sum;
}

double weighted_total_head(const ProbePlace& place, const Mesh& mesh, const Step& step) {
    double sum = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(place.corners); ++i) {
        const std::int32_t k = place.corner_node[i] - 1;
        sum += place.weights[i] * total_head(step.P[k], mesh.Y[k]);
    }
    return sum;
}

}  // namespace

HeadGradient point_gradient(const ProbePlace& place, const Mesh& mesh, const Step& step) {
    const std::optional<ElementShape> shape = element_shape(mesh, place.element);
    if (!shape) return {};
    // The bilinear weights hold the point's own (ξ, η): ξ = Σ ξ_i N_i and
    // η = Σ η_i N_i over the corners' (ξ_i, η_i), the map inverted once.
    double xi = 0.0, eta = 0.0;
    // All four terms can run even for a triangle, whose fourth weight is 0. Weights 0.5, 0.5, 0, 0
    // on corners (-1, -1) and (1, -1) give (0, -1), the middle of that edge.
    for (int j = 0; j < 4; ++j) {
        xi += corner_xi(j) * place.weights[static_cast<std::size_t>(j)];
        eta += corner_eta(j) * place.weights[static_cast<std::size_t>(j)];
    }
    return gradient_at(*shape, corner_total_heads(*shape, mesh, step), xi, eta);
}

double gradient_component(const HeadGradient& gradient, std::size_t component) {
    return component == 0 ? gradient.x : component == 1 ? gradient.y : magnitude(gradient);
}

// Walks the whole element table, so the cost grows with the mesh; the list is meant to be kept,
// not rebuilt per step.
std::vector<ElementCorner> elements_at_node(const Mesh& mesh, std::int32_t node) {
    std::vector<ElementCorner> found;
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        const std::optional<ElementShape> shape = element_shape(mesh, e);
        if (!shape) continue;
        for (int j = 0; j < shape->corners; ++j) {
            if (shape->node[static_cast<std::size_t>(j)] != node) continue;
            found.push_back({*shape, j});
            // An element enters the list once, even if it repeats the node among its corners, so
            // it counts once in the average.
            break;
        }
    }
    return found;
}

HeadGradient node_gradient(std::span<const ElementCorner> elements, const Mesh& mesh, const Step& step) {
    double x = 0.0, y = 0.0;
    int count = 0;
    for (const ElementCorner& at : elements) {
        const HeadGradient g = gradient_at(at.shape, corner_total_heads(at.shape, mesh, step), corner_xi(at.corner), corner_eta(at.corner));
        // One NaN would spoil the sum, so such an element is left out of the count as well: 1, NaN
        // and 3 average to 2.
        if (!std::isfinite(g.x) || !std::isfinite(g.y)) continue;
        x += g.x;
        y += g.y;
        ++count;
    }
    if (count == 0) return {};
    return {x / count, y / count};
}

double point_value(const ProbePlace& place, ResultField field, std::size_t component, const Mesh& mesh, const Step& step) {
    // A node place has element 0 and would index row -1, so it must not come here.
    const std::int32_t e = place.element - 1;
    switch (field) {
        case ResultField::TotalHead: return weighted_total_head(place, mesh, step);
        case ResultField::PressureHead: return weighted(place, step.P);
        case ResultField::Q: return weighted(place, step.Q);
        case ResultField::Velocity: return component == 0 ? step.VXE[e] : step.VYE[e];
        case ResultField::Speed: return speed(step.VXE[e], step.VYE[e]);
        case ResultField::Gradient: return gradient_component(point_gradient(place, mesh, step), component);
        // find_places refuses NCODE together with a point, so a request checked there does not
        // reach this 0.
        case ResultField::NCODE: break;     // held at nodes only
        case ResultField::Material: break;  // not a probe field
    }
    return 0.0;
}

}  // namespace korva
