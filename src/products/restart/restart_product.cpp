/*
 * Registers the restart output as a descriptor whose open function builds a sink around the opened
 * text stream. The writer is not made there: the sink keeps a lambda and calls it once the mesh
 * arrives, and each step then goes through that writer to the stream.
 */
#include "products/restart/restart_product.h"

#include "products/restart/restart_writer.h"
#include "products/row_writer_sink.h"
#include "products/text_output.h"

namespace korva {

namespace {

std::unique_ptr<ProductSink> open_restart(const OutputRequest& request, const ProductSettings* settings) {
    // Without settings the pressure head is written (0). The cast is unchecked, so settings passed
    // here must be a HeadStyle, which takes_head_style asks for.
    const std::int32_t IHEAD = settings != nullptr ? static_cast<const HeadStyle*>(settings)->IHEAD : 0;
    // IHEAD is captured by value because the lambda runs after this function has returned.
    return std::make_unique<RowWriterSink<RestartWriter>>(
        open_text_output(request.files.at(0), request),
        [IHEAD](const Mesh& mesh, RowSplitter& rows) { return std::make_unique<RestartWriter>(mesh, IHEAD, rows); });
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
