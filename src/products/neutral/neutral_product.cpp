#include "products/neutral/neutral_product.h"

#include "model/averaging.h"
#include "model/nodal_fields.h"
#include "products/neutral/neutral_writer.h"
#include "products/text_output.h"
#include "textio/row_splitter.h"

namespace korva {

namespace {

class NeutralSink final : public ProductSink {
public:
    explicit NeutralSink(TextStream out) : out_(std::move(out)), nodal_(std::make_unique<NodalFields>()) {}
    void write_mesh_part(const Mesh& mesh) override {
        NEUMODEL(out_, mesh);
        NEUGROUP(out_, mesh, counters_);
        averaging_for(mesh);
    }
    void write_step(const Mesh& mesh, const Step& step, std::int32_t) override {
        NEUSTEP(out_, mesh, step, averaging_for(mesh), *nodal_, counters_, rows_);
        out_.flush();  // the splitter's rows of a step go out with it, and the file ends at a step
    }
    void finish() override { out_.close(); }
    // Following: the step is in the file before the wait for the next.
    void end_step() override { out_.settle(); }

private:
    const AveragingPlan& averaging_for(const Mesh& mesh) {
        if (!averaging_) averaging_ = std::make_unique<AveragingPlan>(mesh, Averaging::OverEverySlot);
        return *averaging_;
    }

    RowSplitter rows_;  // formats the value rows on two cores
    TextStream out_;
    std::unique_ptr<NodalFields> nodal_;  // about 200 KB: never on the stack
    std::unique_ptr<AveragingPlan> averaging_;
    NeutralCounters counters_;
};

std::unique_ptr<ProductSink> open_neutral(const OutputRequest& request, const ProductSettings*) {
    return std::make_unique<NeutralSink>(open_text_output(request.files.at(0), request));
}

constexpr std::string_view kExtensions[] = {".neu"};

}  // namespace

constinit const ProductDescriptor neutral_product{
    .name = "neutral",
    .described_as = "a neutral file",
    .extensions = kExtensions,
    .output_help = "neutral",
    .output_files = the_named_file,
    .open = open_neutral,
    .dialogue = {.transfer_type = 4, .menu_label = "FEMAP   DATA "},
    .to_standard_output = true,
};

}  // namespace korva
