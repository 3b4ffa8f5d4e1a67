/*
 * Advances the caller's group and set counters by one per call, leaving the stream and the nodal
 * arrays untouched; NEUMODEL has no effect.
 */
#include "writers/neutral/neutral_writer.h"

namespace korva {

void NEUMODEL(TextStream&, const NodeArray<double>&, const NodeArray<double>&, const ElementTable&, std::int32_t,
              std::int32_t, std::int32_t) {
    // Not written yet.
}

void NEUGROUP(TextStream&, const ElementTable&, std::int32_t, std::int32_t, std::int32_t& NGROUP) {
    NGROUP = NGROUP + 1;  // Not written yet.
}

void NEUSTEP(TextStream&, const NodeArray<double>&, const NodeArray<double>&, NodeArray<double>&, NodeArray<double>&,
             const NodeArray<double>&, const NodeArray<double>&, const NodeArray<double>&, NodeArray<std::int32_t>&,
             const ElementTable&, std::int32_t, std::int32_t, std::int32_t, double, std::int32_t& NSET) {
    // NSET is the caller's own variable: from 0, two calls leave it at 2.
    NSET = NSET + 1;  // Not written yet.
}

}  // namespace korva
