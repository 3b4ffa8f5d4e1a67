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
#include <vector>

#include "model/mesh.h"
#include "model/nodal_fields.h"
#include "model/step.h"

namespace korva {

// Which elements each node's average adds, in the order the rule adds them
// (element by element), worked out from the mesh once: a step then sums
// each node's velocities in registers, with no scatter and no count kept
// per step. The sums are the same to the last bit as adding element by
// element. Made once per mesh by whoever averages every step.
class AveragingPlan {
public:
    AveragingPlan(const Mesh& mesh, Averaging averaging);

    // Fills VX, VY and NCNT of `nodal` for the plan's nodes, leaves its
    // other arrays alone.
    void average(const Step& step, NodalFields& nodal) const;

private:
    std::int32_t nodes_ = 0;
    std::vector<std::int32_t> first_;     // node i's elements are elements_[first_[i] .. first_[i + 1])
    std::vector<std::int32_t> elements_;  // 0-based
};

// One step alone, with a plan made for it.
void average_over_active_corners(const Mesh& mesh, const Step& step, NodalFields& nodal);
void average_over_every_slot(const Mesh& mesh, const Step& step, NodalFields& nodal);

}  // namespace korva
