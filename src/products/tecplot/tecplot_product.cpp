#include "products/tecplot/tecplot_product.h"

#include "products/tecplot/tecplot_writer.h"
#include "products/text_output.h"
#include "textio/row_splitter.h"

namespace korva {

namespace {

class TecplotSink final : public ProductSink {
public:
    explicit TecplotSink(TextStream out) : out_(std::move(out)) {}
    void write_mesh_part(const Mesh& mesh) override { writer_for(mesh); }
    void write_step(const Mesh& mesh, const Step& step, std::int32_t) override {
        writer_for(mesh).write_step(out_, step);
        out_.flush();  // a step is one gathered write, and the file ends at a step
    }
    void finish() override { out_.close(); }
    // Following: the step is in the file before the wait for the next.
    void end_step() override { out_.settle(); }

private:
    TecplotWriter& writer_for(const Mesh& mesh) {
        if (!writer_) writer_ = std::make_unique<TecplotWriter>(mesh, rows_);
        return *writer_;
    }

    // out_ comes last, so that it ends first: until it is closed it may
    // hold rows of the splitter's worker and the writer's element rows.
    RowSplitter rows_;  // formats the node rows on two cores
    std::unique_ptr<TecplotWriter> writer_;
    TextStream out_;
};

std::unique_ptr<ProductSink> open_tecplot(const OutputRequest& request) {
    return std::make_unique<TecplotSink>(open_text_output(request.files.at(0), request));
}

constexpr std::string_view kExtensions[] = {".plt", ".dat"};

}  // namespace

constinit const ProductDescriptor tecplot_product{
    .name = "tecplot",
    .described_as = "a Tecplot file",
    .extensions = kExtensions,
    .output_help = "Tecplot",
    .output_files = the_named_file,
    .open = open_tecplot,
    .dialogue = {.transfer_type = 2, .menu_label = "TECPLOT DATA "},
    .to_standard_output = true,
};

}  // namespace korva
