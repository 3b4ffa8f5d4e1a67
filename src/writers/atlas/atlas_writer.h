// The ATLAS pair: atlas.msh (ATLMSH, once per run) and atlas.pst (ATLPST, one
// block per converted step).
#pragma once

#include <array>
#include <cstdint>

#include "driver/store.h"
#include "textio/text_stream.h"

namespace korva {

void ATLMSH(TextStream& out, const std::array<char, 80>& TITLE, std::int32_t NUMNP, const NodeArray<double>& X,
            const NodeArray<double>& Y, std::int32_t NUMEL, const ElementTable& elements, std::int32_t maxnode);

void ATLPST(TextStream& out, std::int32_t NSTEP, const NodeArray<double>& P, const NodeArray<double>& VXE,
            const NodeArray<double>& VYE, std::int32_t NUMNP, std::int32_t NUMEL, double TIME, std::int32_t maxnode);

}  // namespace korva
