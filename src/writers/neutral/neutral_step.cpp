// NEUSTEP: the neutral file's own averaging of element velocities onto the
// nodes, then the output set of the step (NEUOUT).
#include "writers/neutral/neutral_blocks.h"
#include "writers/neutral/neutral_writer.h"

namespace korva {

namespace {

// Every element whatever its material, every corner slot: a node named in two
// slots of one element is counted twice. A slot naming no node of the mesh
// (0, or a number outside 1..NUMNP) is passed over.
void average_velocities(NodeArray<double>& VX, NodeArray<double>& VY, const NodeArray<double>& VXE,
                        const NodeArray<double>& VYE, NodeArray<std::int32_t>& NCNT, const ElementTable& elements,
                        std::int32_t nodes, std::int32_t count, std::int32_t maxnode) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(nodes); ++i) {
        NCNT[i] = 0;
        VX[i] = 0.0;
        VY[i] = 0.0;
    }
    for (std::int32_t e = 1; e <= count; ++e) {
        const auto k = static_cast<std::size_t>(e - 1);
        for (std::int32_t slot = 1; slot <= 4; ++slot) {
            const std::int32_t n = NODE(elements, maxnode, e, slot);
            if (n < 1 || n > nodes) continue;
            const auto i = static_cast<std::size_t>(n - 1);
            VX[i] += VXE[k];
            VY[i] += VYE[k];
            NCNT[i] += 1;
        }
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(nodes); ++i) {
        if (NCNT[i] > 0) {
            VX[i] = VX[i] / NCNT[i];
            VY[i] = VY[i] / NCNT[i];
        }
    }
}

}  // namespace

void NEUSTEP(TextStream& out, const NodeArray<double>& P, const NodeArray<double>& Y, NodeArray<double>& VX,
             NodeArray<double>& VY, const NodeArray<double>& VXE, const NodeArray<double>& VYE,
             const NodeArray<double>& Q, NodeArray<std::int32_t>& NCNT, const ElementTable& elements,
             std::int32_t NUMNP, std::int32_t NUMEL, std::int32_t maxnode, double TIME, std::int32_t& NSET) {
    average_velocities(VX, VY, VXE, VYE, NCNT, elements, entity_count(NUMNP, maxnode),
                       entity_count(NUMEL, maxnode), maxnode);
    neutral::NEUOUT(out, P, Y, VX, VY, VXE, VYE, Q, NUMNP, NUMEL, maxnode, TIME, NSET);
}

}  // namespace korva
