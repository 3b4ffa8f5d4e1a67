// The value of a field at a point of the flow region: from its element's
// corners by the shape functions' weights (heads, Q), or the element's own
// velocity. One rule for every analysis that asks about points.
#pragma once

#include <cstddef>

#include "analyses/probe/probe_places.h"
#include "model/field_names.h"
#include "model/mesh.h"
#include "model/step.h"

namespace korva {

// `component`: 0 or 1, the x or y of the velocity. `place` is a point
// (place.element != 0); NCODE, held at nodes only, has no value there (0).
double point_value(const ProbePlace& place, ResultField field, std::size_t component, const Mesh& mesh, const Step& step);

}  // namespace korva
