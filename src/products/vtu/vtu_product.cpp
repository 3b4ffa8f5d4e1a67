#include "products/vtu/vtu_product.h"

#include "model/nodal_fields.h"
#include "products/vtu/vtu_grid.h"
#include "products/vtu/vtu_series.h"

namespace korva {

namespace {

// A series (VtuSeries: the collection and a file per step) or one grid
// (VtuGrid).
template <class Writer>
class VtuSink final : public ProductSink {
public:
    explicit VtuSink(const OutputRequest& request)
        : writer_(request.files.at(0), request.source), nodal_(std::make_unique<NodalFields>()) {}
    void write_mesh_part(const Mesh& mesh) override { writer_.begin(mesh); }
    void write_step(const Mesh& mesh, const Step& step, std::int32_t) override {
        writer_.write_step(mesh, step, *nodal_);
    }
    void finish() override { writer_.finish(); }
    std::vector<std::string> warnings() const override {
        if (writer_.elements_left_out() == 0) return {};
        return {left_out_warning(writer_.elements_left_out())};
    }
    std::string step_folder() const override {
        if constexpr (requires { writer_.step_folder(); }) {
            return writer_.step_folder();
        } else {
            return {};
        }
    }

private:
    Writer writer_;
    std::unique_ptr<NodalFields> nodal_;  // about 200 KB: never on the stack
};

// OUTPUT.vtu is one grid; any other name is the collection of a series.
bool one_grid(const std::string& output) { return extension_of(output) == ".vtu"; }

std::unique_ptr<ProductSink> open_vtu(const OutputRequest& request, const ProductSettings*) {
    if (one_grid(request.files.at(0))) return std::make_unique<VtuSink<VtuGrid>>(request);
    return std::make_unique<VtuSink<VtuSeries>>(request);
}

constexpr std::string_view kExtensions[] = {".pvd", ".vtu"};

}  // namespace

// Offered on the command line only: the dialogue's menu is that of the
// text products.
constinit const ProductDescriptor vtu_product{
    .name = "vtu",
    .described_as = "VTK files (a series or one grid)",
    .extensions = kExtensions,
    .output_help = "VTK series (.pvd) or one step (.vtu)",
    .output_files = the_named_file,
    .open = open_vtu,
    .holds_one_step = one_grid,
};

}  // namespace korva
