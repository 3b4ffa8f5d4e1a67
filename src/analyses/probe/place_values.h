// The value of a field at a point of the flow region: from its element's
// corners by the shape functions' weights (heads, Q), or the element's own
// velocity, or the gradient of the total head at the point. One rule for
// every analysis that asks about points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "analyses/probe/probe_places.h"
#include "model/element_shape.h"
#include "model/field_names.h"
#include "model/head_gradient.h"
#include "model/mesh.h"
#include "model/step.h"

namespace korva {

// `component`: 0 or 1, the x or y of the velocity; 0, 1 or 2, the x, y or
// magnitude of the gradient. `place` is a point (place.element != 0);
// NCODE, held at nodes only, has no value there (0).
double point_value(const ProbePlace& place, ResultField field, std::size_t component, const Mesh& mesh, const Step& step);

// The gradient at a point: its element's, at the point's (ξ, η) on a
// quadrilateral, read from the weights its element was found with.
HeadGradient point_gradient(const ProbePlace& place, const Mesh& mesh, const Step& step);

// x, y or the magnitude (`component` 0, 1 or 2) of a gradient.
double gradient_component(const HeadGradient& gradient, std::size_t component);

// An active element at a node, and the node's corner in it.
struct ElementCorner {
    ElementShape shape;
    int corner = 0;
};

// The elements of the flow region that have node `node` (1-based) as a
// corner: found once, from the mesh.
std::vector<ElementCorner> elements_at_node(const Mesh& mesh, std::int32_t node);

// The gradient at a node: the average of its elements' gradients at their
// corner there, over those that give one (a quadrilateral's varies along
// it, so each its own at the node); NaN when none does.
HeadGradient node_gradient(std::span<const ElementCorner> elements, const Mesh& mesh, const Step& step);

}  // namespace korva
