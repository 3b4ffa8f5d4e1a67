/*
 * Both functions take their arguments and return at once, adding no record to the stream, so a
 * call here never triggers its pending cut.
 */
#include "writers/atlas/atlas_writer.h"

namespace korva {

void ATLMSH(TextStream&, const std::array<char, 80>&, std::int32_t, const NodeArray<double>&, const NodeArray<double>&,
            std::int32_t, const ElementTable&, std::int32_t) {
    // Not written yet.
}

void ATLPST(TextStream&, std::int32_t, const NodeArray<double>&, const NodeArray<double>&, const NodeArray<double>&,
            std::int32_t, std::int32_t, double, std::int32_t) {
    // Not written yet.
}

}  // namespace korva
