// The sink of a text product whose writer is made for the mesh and formats
// its node rows on two cores (a RowSplitter): restart data and the Tecplot
// file. Each step is one gathered write, so the file ends at a step.
#pragma once

#include <functional>
#include <memory>

#include "products/product.h"
#include "textio/row_splitter.h"
#include "textio/text_stream.h"

namespace korva {

template <class Writer>
class RowWriterSink final : public ProductSink {
public:
    // Makes the writer once the mesh is known.
    using MakeWriter = std::function<std::unique_ptr<Writer>(const Mesh&, RowSplitter&)>;

    RowWriterSink(TextStream out, MakeWriter make) : make_(std::move(make)), out_(std::move(out)) {}
    void write_mesh_part(const Mesh& mesh) override { writer_ = make_(mesh, rows_); }
    void write_step(const Mesh&, const Step& step, std::int32_t) override {
        writer_->write_step(out_, step);
        out_.flush();  // a step is one gathered write, and the file ends at a step
    }
    void finish() override { out_.close(); }
    // Following: the step is in the file before the wait for the next.
    void end_step() override { out_.settle(); }

private:
    MakeWriter make_;
    // out_ comes last, so that it ends first: until it is closed it may
    // hold rows of the splitter's worker and the writer's element rows.
    RowSplitter rows_;
    std::unique_ptr<Writer> writer_;
    TextStream out_;
};

}  // namespace korva
