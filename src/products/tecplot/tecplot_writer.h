// Tecplot ASCII data in finite-element point form: one group of title,
// variables and zone lines, node rows and active-element rows per step.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/averaging.h"
#include "model/mesh.h"
#include "model/nodal_fields.h"
#include "model/step.h"
#include "products/node_places.h"
#include "textio/row_splitter.h"
#include "textio/text_stream.h"

namespace korva {

// Writes the groups of one mesh's steps. What every group repeats, X and Y
// at the start of each node row and the rows of the active elements, is
// formatted once, when the writer is made: a step formats only its own
// values and sends the element rows from where they lie.
class TecplotWriter {
public:
    // `rows` formats the node rows on two cores when it has a worker. The
    // mesh must outlive the writer.
    explicit TecplotWriter(const Mesh& mesh, RowSplitter& rows = RowSplitter::unthreaded());
    TecplotWriter(const TecplotWriter&) = delete;
    TecplotWriter& operator=(const TecplotWriter&) = delete;

    // The group of `step`, sent at the stream's next flush.
    void write_step(TextStream& out, const Step& step);

private:
    const Mesh& mesh_;
    RowSplitter& rows_;
    AveragingPlan averaging_;
    NodePlaces places_;
    std::int32_t active_ = 0;
    std::vector<char> element_rows_;  // the records of the active elements
    std::unique_ptr<NodalFields> nodal_ = std::make_unique<NodalFields>();  // about 200 KB: never on the stack
};

}  // namespace korva
