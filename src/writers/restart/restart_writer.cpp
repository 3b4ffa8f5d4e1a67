#include "writers/restart/restart_writer.h"

namespace korva {

void write_restart(TextStream&, const NodeArray<std::int32_t>&, const NodeArray<double>&, const NodeArray<double>&,
                   const NodeArray<double>&, const NodeArray<double>&, std::int32_t, std::int32_t, double,
                   std::int32_t, std::int32_t) {
    // Not written yet.
}

}  // namespace korva
