// The neutral file, format version 4.5: the model blocks once (NEUMODEL:
// 100, 401, 402, 403, 404; NEUGROUP: 408), then an output set per converted
// step (NEUSTEP: the nodal averaging, then NEUOUT: 450 and 451).
#pragma once

#include <cstdint>

#include "driver/store.h"
#include "textio/text_stream.h"

namespace korva {

void NEUMODEL(TextStream& out, const NodeArray<double>& X, const NodeArray<double>& Y, const ElementTable& elements,
              std::int32_t NUMNP, std::int32_t NUMEL, std::int32_t maxnode);

// Adds 1 to NGROUP and writes it as the group id.
void NEUGROUP(TextStream& out, const ElementTable& elements, std::int32_t NUMEL, std::int32_t maxnode,
              std::int32_t& NGROUP);

// Averages onto VX, VY, NCNT, then writes output set NSET + 1 (NSET grows).
void NEUSTEP(TextStream& out, const NodeArray<double>& P, const NodeArray<double>& Y, NodeArray<double>& VX,
             NodeArray<double>& VY, const NodeArray<double>& VXE, const NodeArray<double>& VYE,
             const NodeArray<double>& Q, NodeArray<std::int32_t>& NCNT, const ElementTable& elements,
             std::int32_t NUMNP, std::int32_t NUMEL, std::int32_t maxnode, double TIME, std::int32_t& NSET);

}  // namespace korva
