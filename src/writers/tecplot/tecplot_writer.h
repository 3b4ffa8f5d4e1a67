// Tecplot ASCII data in finite-element point form: one group of title,
// variables and zone lines, node rows and active-element rows per step.
#pragma once

#include <array>
#include <cstdint>

#include "driver/store.h"
#include "textio/text_stream.h"

namespace korva {

// VX, VY and NCNT are work arrays, overwritten by the nodal averaging.
void write_tecplot(TextStream& out, const std::array<char, 80>& TITLE, const NodeArray<double>& X,
                   const NodeArray<double>& Y, const NodeArray<double>& P, const NodeArray<double>& VXE,
                   const NodeArray<double>& VYE, const ElementTable& elements, NodeArray<double>& VX,
                   NodeArray<double>& VY, NodeArray<std::int32_t>& NCNT, std::int32_t NUMNP, std::int32_t NUMEL,
                   std::int32_t maxnode, double TIME);

}  // namespace korva
