// Lines across the flow region, cut once into pieces, one per element they
// cross, before any step is read: the discharge of a step through a piece
// is then two products, the element's velocity being constant inside it.
//
// The element velocities are Darcy velocities (discharge per unit area), so
// (v · n) × length is the discharge per unit thickness through a piece,
// exact; n is the unit normal to the right of the direction of travel, so
// water crossing from the line's left to its right counts positive (a
// section drawn from the bottom up counts flow towards +x positive).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analyses/common/named_places.h"
#include "model/mesh.h"
#include "model/step.h"

namespace korva {

struct SectionPiece {
    std::int32_t element = 0;  // 1-based
    double ax = 0.0;           // the discharge is VXE · ax + VYE · ay
    double ay = 0.0;
};

struct Section {
    std::string name;
    std::vector<SectionPiece> pieces;
    double length = 0.0;
    double outside = 0.0;  // the length outside the flow region, counted zero
};

// A piece along a side two elements share counts half in each; one along
// the border of the flow region counts whole. Throws Failure for two lines
// of one name, or a line whose length no double holds.
std::vector<Section> cut_sections(const Mesh& mesh, const std::vector<NamedPolyline>& lines);

struct Discharge {
    double signed_total = 0.0;
    double absolute_total = 0.0;  // the pieces' discharges summed without their signs
};

Discharge discharge(const Section& section, const Step& step);

}  // namespace korva
