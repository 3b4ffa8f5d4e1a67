// Restart data for the analysis: a header with the step number and time, then
// one comma-separated row per node.
#pragma once

#include <cstdint>

#include "model/mesh.h"
#include "model/step.h"
#include "products/node_places.h"
#include "textio/row_splitter.h"
#include "textio/text_stream.h"

namespace korva {

// Writes the steps of one mesh; X and Y of its nodes are formatted once,
// when the writer is made.
class RestartWriter {
public:
    // IHEAD: 0 writes the pressure head P, 1 the total head P + Y.
    // `rows` formats the node rows on two cores when it has a worker. The
    // mesh must outlive the writer.
    RestartWriter(const Mesh& mesh, std::int32_t IHEAD, RowSplitter& rows = RowSplitter::unthreaded());
    RestartWriter(const RestartWriter&) = delete;
    RestartWriter& operator=(const RestartWriter&) = delete;

    void write_step(TextStream& out, const Step& step);

private:
    const Mesh& mesh_;
    std::int32_t IHEAD_;
    RowSplitter& rows_;
    NodePlaces places_;
};

}  // namespace korva
