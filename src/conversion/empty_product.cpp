/*
 * Opens the request's first file and gives the stream to a sink whose write calls do nothing, so
 * the caller drives it like any other product and finish just closes the stream.
 */
#include "conversion/empty_product.h"

#include "products/text_output.h"

namespace korva {

namespace {

class EmptySink final : public ProductSink {
public:
    explicit EmptySink(TextStream out) : out_(std::move(out)) {}
    void write_mesh_part(const Mesh&) override {}
    void write_step(const Mesh&, const Step&, std::int32_t) override {}
    void finish() override { out_.close(); }

private:
    TextStream out_;
};

std::unique_ptr<ProductSink> open_empty(const OutputRequest& request, const ProductSettings*) {
    return std::make_unique<EmptySink>(open_text_output(request.files.at(0), request));
}

}  // namespace

// Initialized before any dynamic initializer runs.
constinit const ProductDescriptor empty_product{
    .output_files = the_named_file,
    .open = open_empty,
};

}  // namespace korva
