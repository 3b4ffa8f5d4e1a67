/*
 * Registers the Tecplot output as a descriptor whose open function joins the opened text stream to
 * a sink. The sink makes the Tecplot writer only when it is given the mesh, since the writer
 * formats its unchanging rows from it.
 */
#include "products/tecplot/tecplot_product.h"

#include "products/row_writer_sink.h"
#include "products/tecplot/tecplot_writer.h"
#include "products/text_output.h"

namespace korva {

namespace {

// The settings go unused, as this product takes no head style. at(0) throws if the request names
// no file.
std::unique_ptr<ProductSink> open_tecplot(const OutputRequest& request, const ProductSettings*) {
    return std::make_unique<RowWriterSink<TecplotWriter>>(
        open_text_output(request.files.at(0), request),
        [](const Mesh& mesh, RowSplitter& rows) { return std::make_unique<TecplotWriter>(mesh, rows); });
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
