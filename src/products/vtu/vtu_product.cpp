#include "products/vtu/vtu_product.h"

#include "model/nodal_fields.h"
#include "products/vtu/vtu_series.h"

namespace korva {

namespace {

class VtuSink final : public ProductSink {
public:
    explicit VtuSink(const OutputRequest& request)
        : series_(request.files.at(0), request.source), nodal_(std::make_unique<NodalFields>()) {}
    void write_mesh_part(const Mesh& mesh) override { series_.begin(mesh); }
    void write_step(const Mesh& mesh, const Step& step, std::int32_t) override {
        series_.write_step(mesh, step, *nodal_);
    }
    void finish() override { series_.finish(); }
    std::int64_t elements_left_out() const override { return series_.elements_left_out(); }
    std::string step_folder() const override { return series_.step_folder(); }

private:
    VtuSeries series_;
    std::unique_ptr<NodalFields> nodal_;  // about 200 KB: never on the stack
};

std::unique_ptr<ProductSink> open_vtu(const OutputRequest& request) { return std::make_unique<VtuSink>(request); }

constexpr std::string_view kExtensions[] = {".pvd"};

}  // namespace

// Offered on the command line only: the dialogue's menu is that of the
// text products.
constinit const ProductDescriptor vtu_product{
    .name = "vtu",
    .described_as = "a VTK time series",
    .extensions = kExtensions,
    .output_help = "VTK series",
    .output_files = the_named_file,
    .open = open_vtu,
};

}  // namespace korva
