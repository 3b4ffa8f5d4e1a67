// The results of one time step: the group of the result file read last.
#pragma once

#include <cstdint>

#include "model/capacity.h"

namespace korva {

struct Step {
    std::int32_t ISTEP = 0;
    double TIME = 0.0;
    NodeArray<std::int32_t> NCODE{};
    NodeArray<double> P{};    // pressure head per node
    NodeArray<double> Q{};
    NodeArray<double> VXE{};  // velocity per element
    NodeArray<double> VYE{};
};

}  // namespace korva
