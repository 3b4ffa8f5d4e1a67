#include "products/vtu/vtu_product.h"

#include "model/nodal_fields.h"
#include "products/vtu/vtu_grid.h"
#include "products/vtu/vtu_series.h"

namespace korva {

namespace {

// A series: the collection and a file per step.
class VtuSeriesSink final : public ProductSink {
public:
    explicit VtuSeriesSink(const OutputRequest& request)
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

// One step in one grid file.
class VtuGridSink final : public ProductSink {
public:
    explicit VtuGridSink(const OutputRequest& request)
        : grid_(request.files.at(0), request.source), nodal_(std::make_unique<NodalFields>()) {}
    void write_mesh_part(const Mesh& mesh) override { grid_.begin(mesh); }
    void write_step(const Mesh& mesh, const Step& step, std::int32_t) override {
        grid_.write_step(mesh, step, *nodal_);
    }
    void finish() override { grid_.finish(); }
    std::int64_t elements_left_out() const override { return grid_.elements_left_out(); }

private:
    VtuGrid grid_;
    std::unique_ptr<NodalFields> nodal_;
};

// OUTPUT.vtu is one grid; any other name is the collection of a series.
bool one_grid(const std::string& output) { return extension_of(output) == ".vtu"; }

std::unique_ptr<ProductSink> open_vtu(const OutputRequest& request) {
    if (one_grid(request.files.at(0))) return std::make_unique<VtuGridSink>(request);
    return std::make_unique<VtuSeriesSink>(request);
}

constexpr std::string_view kExtensions[] = {".pvd", ".vtu"};

}  // namespace

// Offered on the command line only: the dialogue's menu is that of the
// text products.
constinit const ProductDescriptor vtu_product{
    .name = "vtu",
    .described_as = "a VTK time series or grid",
    .extensions = kExtensions,
    .output_help = "VTK series (.pvd) or one step (.vtu)",
    .output_files = the_named_file,
    .open = open_vtu,
    .holds_one_step = one_grid,
};

}  // namespace korva
