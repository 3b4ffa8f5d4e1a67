// Element velocities averaged onto the nodes. Two products average
// differently, and each must keep its own rule:
//  - over active corners: the active elements (MAT > 0) only, three corners
//    of a triangle (ElementTable::triangle) and four of a quadrilateral;
//  - over every slot: every element whatever its MAT, all four corner slots,
//    so a node named twice by one element counts twice.
// In both, a corner number outside 1..NUMNP names no node and is passed over,
// and a node no element names keeps VX = VY = 0 and NCNT = 0.
#pragma once

#include <cstdint>

#include "model/mesh.h"
#include "model/nodal_fields.h"
#include "model/step.h"

namespace korva {

// Both fill VX, VY and NCNT of `nodal` and leave its other arrays alone.
void average_over_active_corners(const Mesh& mesh, const Step& step, NodalFields& nodal);
void average_over_every_slot(const Mesh& mesh, const Step& step, NodalFields& nodal);

}  // namespace korva
