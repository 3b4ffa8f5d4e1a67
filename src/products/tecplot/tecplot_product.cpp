#include "products/tecplot/tecplot_product.h"

#include "model/nodal_fields.h"
#include "products/tecplot/tecplot_writer.h"
#include "products/text_output.h"
#include "textio/row_splitter.h"

namespace korva {

namespace {

class TecplotSink final : public ProductSink {
public:
    explicit TecplotSink(TextStream out) : out_(std::move(out)), nodal_(std::make_unique<NodalFields>()) {}
    void write_mesh_part(const Mesh&) override {}
    void write_step(const Mesh& mesh, const Step& step, std::int32_t) override {
        write_tecplot_step(out_, mesh, step, *nodal_, rows_);
        out_.flush();  // a step is one gathered write, and the file ends at a step
    }
    void finish() override { out_.close(); }

private:
    RowSplitter rows_;  // formats the node rows on two cores
    TextStream out_;
    std::unique_ptr<NodalFields> nodal_;  // about 200 KB: never on the stack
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
