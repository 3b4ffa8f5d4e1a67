// Nodal velocities of the Tecplot product: each node gets the plain mean of
// the velocities of the active elements that have it as a corner.
#pragma once

#include <cstdint>

#include "driver/store.h"

namespace korva {

// Clears and fills VX, VY and NCNT for nodes 1..NUMNP from the active
// elements (MAT > 0): three corners for a triangle (NODE(e,3) == NODE(e,4)),
// four otherwise. A corner number outside 1..NUMNP names no node and is
// skipped.
void average_nodal_velocities(std::int32_t NUMNP, std::int32_t NUMEL, const ElementTable& elements,
                              std::int32_t maxnode, const NodeArray<double>& VXE, const NodeArray<double>& VYE,
                              NodeArray<double>& VX, NodeArray<double>& VY, NodeArray<std::int32_t>& NCNT);

}  // namespace korva
