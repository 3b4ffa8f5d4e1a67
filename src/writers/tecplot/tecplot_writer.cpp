#include "writers/tecplot/tecplot_writer.h"

namespace korva {

void write_tecplot(TextStream&, const std::array<char, 80>&, const NodeArray<double>&, const NodeArray<double>&,
                   const NodeArray<double>&, const NodeArray<double>&, const NodeArray<double>&, const ElementTable&,
                   NodeArray<double>&, NodeArray<double>&, NodeArray<std::int32_t>&, std::int32_t, std::int32_t,
                   std::int32_t, double) {
    // Not written yet.
}

}  // namespace korva
