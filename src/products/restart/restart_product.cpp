#include "products/restart/restart_product.h"

#include "products/restart/restart_writer.h"
#include "products/text_output.h"
#include "textio/row_splitter.h"

namespace korva {

namespace {

class RestartSink final : public ProductSink {
public:
    RestartSink(TextStream out, std::int32_t IHEAD) : out_(std::move(out)), IHEAD_(IHEAD) {}
    void write_mesh_part(const Mesh& mesh) override { writer_for(mesh); }
    void write_step(const Mesh& mesh, const Step& step, std::int32_t) override {
        writer_for(mesh).write_step(out_, step);
        out_.flush();  // a step is one gathered write, and the file ends at a step
    }
    void finish() override { out_.close(); }
    // Following: the step is in the file before the wait for the next.
    void end_step() override { out_.settle(); }

private:
    RestartWriter& writer_for(const Mesh& mesh) {
        if (!writer_) writer_ = std::make_unique<RestartWriter>(mesh, IHEAD_, rows_);
        return *writer_;
    }

    RowSplitter rows_;  // formats the node rows on two cores
    std::unique_ptr<RestartWriter> writer_;
    TextStream out_;    // ends before the splitter, whose rows it may hold
    std::int32_t IHEAD_;
};

std::unique_ptr<ProductSink> open_restart(const OutputRequest& request) {
    return std::make_unique<RestartSink>(open_text_output(request.files.at(0), request), request.IHEAD);
}

constexpr std::string_view kExtensions[] = {".rst"};

}  // namespace

constinit const ProductDescriptor restart_product{
    .name = "restart",
    .described_as = "restart data",
    .extensions = kExtensions,
    .output_help = "restart",
    .takes_head_style = true,
    .output_files = the_named_file,
    .open = open_restart,
    .dialogue = {.transfer_type = 1, .menu_label = "KORVA-ReStart"},
    .to_standard_output = true,
};

}  // namespace korva
