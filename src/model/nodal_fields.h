// What the products show at the nodes beyond the values the result file
// holds: the total head, and the element velocities averaged onto the nodes
// with their speed. Each is worked out here, once per step, so that every
// product shows the same number for the same quantity.
#pragma once

#include <cmath>
#include <cstdint>

#include "model/capacity.h"
#include "model/mesh.h"
#include "model/step.h"

namespace korva {

// The head a seepage picture is drawn in: pressure head plus elevation.
inline double total_head(double P, double Y) { return P + Y; }
inline double speed(double vx, double vy) { return std::sqrt(vx * vx + vy * vy); }

// The nodal work arrays, recomputed for every step that needs them.
struct NodalFields {
    NodeArray<double> H{};   // total head
    NodeArray<double> VX{};  // averaged velocity
    NodeArray<double> VY{};
    NodeArray<double> V{};   // its speed
    NodeArray<std::int32_t> NCNT{};  // the element corners averaged at the node
};

// The two averagings of model/averaging.h; each product keeps its own.
enum class Averaging : std::uint8_t { OverActiveCorners, OverEverySlot };

class AveragingPlan;  // model/averaging.h

// Fills every array of `fields` for the nodes of `mesh`, averaging with
// `plan` (made for this mesh). H and V are filled for the first entry even
// when the mesh has no node, since the neutral file's extremes start there.
void derive_nodal_fields(const Mesh& mesh, const Step& step, const AveragingPlan& plan, NodalFields& fields);
// One step alone, with a plan made for it.
void derive_nodal_fields(const Mesh& mesh, const Step& step, Averaging averaging, NodalFields& fields);

}  // namespace korva
