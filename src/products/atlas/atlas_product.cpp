#include "products/atlas/atlas_product.h"

#include <filesystem>

#include "products/atlas/atlas_writer.h"
#include "products/text_output.h"
#include "textio/row_splitter.h"

namespace korva {

namespace {

class AtlasSink final : public ProductSink {
public:
    AtlasSink(TextStream mesh_file, TextStream results_file)
        : mesh_file_(std::move(mesh_file)), results_file_(std::move(results_file)) {}
    void write_mesh_part(const Mesh& mesh) override { ATLMSH(mesh_file_, mesh); }
    void write_step(const Mesh& mesh, const Step& step, std::int32_t NSTEP) override {
        ATLPST(results_file_, mesh, step, NSTEP, rows_);
        results_file_.flush();  // a step is one gathered write, and the file ends at a step
    }
    void finish() override {
        mesh_file_.close();
        results_file_.close();
    }
    // Following: the mesh and the step are in the files before the wait for the next.
    void end_step() override {
        mesh_file_.flush();
        mesh_file_.settle();
        results_file_.settle();
    }

private:
    RowSplitter rows_;  // formats the node and element records on two cores
    TextStream mesh_file_;
    TextStream results_file_;
};

// The mesh file under the name given, the result file beside it.
std::vector<std::string> atlas_files(const std::string& output) {
    return {output, std::filesystem::path(output).replace_extension(".pst").string()};
}

std::unique_ptr<ProductSink> open_atlas(const OutputRequest& request, const ProductSettings*) {
    const std::string& mesh_path = request.files.at(0);
    const std::string& results_path = request.files.at(1);
    // Both checked before either is opened: a refused results file must not
    // leave a new, empty mesh file behind.
    check_output_target(results_path, request.rules);
    TextStream mesh_file = open_text_output(mesh_path, request);
    return std::make_unique<AtlasSink>(std::move(mesh_file), open_text_output(results_path, request));
}

constexpr std::string_view kExtensions[] = {".msh"};

// The dialogue writes the pair under fixed names.
constexpr std::string_view kDialogueFiles[] = {"atlas.msh", "atlas.pst"};
// "Pressre" is spelled so on purpose: the dialogue has always shown it so.
constexpr std::string_view kDialogueFilesLines[] = {
    "  ",
    "         Mesh Data          -> atlas.msh",
    "  Velocity and Pressre Data -> atlas.pst",
    "  ",
};

}  // namespace

constinit const ProductDescriptor atlas_product{
    .name = "atlas",
    .described_as = "the ATLAS pair",
    .extensions = kExtensions,
    .output_help = "ATLAS (the .pst beside it)",
    .output_files = atlas_files,
    .open = open_atlas,
    .dialogue = {.transfer_type = 3,
                 .menu_label = "ATLAS   DATA ",
                 .fixed_files = kDialogueFiles,
                 .fixed_files_lines = kDialogueFilesLines},
};

}  // namespace korva
