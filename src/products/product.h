// One product: the name it is asked for by, the files it writes, and the
// sink that writes them. Each product folder defines one ProductDescriptor;
// the registry (conversion/product_registry.cpp) lists them, and the
// conversion core, the command line and the dialogue learn every product
// from there, so that no other file names one.
#pragma once

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/output_target.h"
#include "model/mesh.h"
#include "model/step.h"
#include "products/source_identity.h"

namespace korva {

// Where a product goes, as a front end decided it.
struct OutputRequest {
    // The outputs, as the product's output_files named them (or as the
    // dialogue fixes them); the first is the one a message names.
    std::vector<std::string> files;
    bool standard_output = false;  // the first output is standard output
    OutputRules rules;       // what may stand at the outputs' names
    SourceIdentity source;   // the result file; the conversion core sets it
    std::string result;      // the result file's name, for messages; set so too
    // The run follows a file the analysis still writes (the conversion core
    // sets it): end_step and caught_up will come.
    bool following = false;
    // Set while a signal asks the run to stop (the conversion core sets
    // it): a product whose finishing is long, as drawing every page, looks
    // between its parts and gives up.
    const volatile std::sig_atomic_t* stop = nullptr;
};

struct ProductDescriptor;

// A product's own settings: each product that takes any derives its type
// from this in its own folder. The settings name their product, so that the
// conversion core hands them to that product only, and its open() may take
// them as its own type.
class ProductSettings {
public:
    virtual ~ProductSettings() = default;
    virtual const ProductDescriptor& product() const = 0;
};

// The settings of a product that takes a head style (takes_head_style):
// IHEAD 0 pressure heads, 1 total heads.
class HeadStyle final : public ProductSettings {
public:
    HeadStyle(const ProductDescriptor& product, std::int32_t style) : IHEAD(style), product_(product) {}
    const ProductDescriptor& product() const override { return product_; }

    std::int32_t IHEAD;

private:
    const ProductDescriptor& product_;
};

// A product being written: its outputs are open before anything is written.
// Every product has this one shape, so the conversion loop does not know
// which one it drives.
class ProductSink {
public:
    virtual ~ProductSink() = default;

    // The parts written once, before the first step is read.
    virtual void write_mesh_part(const Mesh& mesh) = 0;
    // NSTEP: the ordinal of the step's group in the result file.
    virtual void write_step(const Mesh& mesh, const Step& step, std::int32_t NSTEP) = 0;
    // Everything written reaches the files; throws Failure when it cannot.
    virtual void finish() = 0;
    // While a conversion follows a file still being written: the steps so
    // far reach the files, so that a reader sees each file whole up to a
    // step boundary. (A product whose files are whole after every step
    // already does nothing.)
    virtual void end_step() {}
    // While following, the conversion has read every complete group and
    // waits for the file to grow (and once more at the end): a product that
    // draws one file from all the steps so far draws it now rather than
    // after every step of a long file being caught up with.
    virtual void caught_up() {}

    // The folder that holds one file per step, or "": a summary gives its
    // size in place of the first output's.
    virtual std::string step_folder() const { return {}; }
    // Whether the step folder stands in place of the first output (pictures
    // of several steps) rather than beside it (the VTK collection).
    virtual bool step_folder_only() const { return false; }
    // What the user should be told of the outputs, one warning a line
    // (without "warning: "), at the end of the run: the only way a product
    // warns.
    virtual std::vector<std::string> warnings() const { return {}; }
    // The steps the outputs hold when the product gave up on some at a
    // stop (pictures drawn at the end); -1: every step it was handed.
    virtual std::int64_t steps_kept() const { return -1; }
};

// How the console dialogue offers a product.
struct DialogueEntry {
    // The product's number in the transfer menu; 0: not offered there.
    std::int32_t transfer_type = 0;
    std::string_view menu_label{};  // the menu line's text before "------- n"
    // Names the dialogue writes to without asking for one, and the lines it
    // shows once they are open; none: it asks for the output file's name.
    std::span<const std::string_view> fixed_files{};
    std::span<const std::string_view> fixed_files_lines{};
};

struct ProductDescriptor {
    std::string_view name{};          // asked for as `--to NAME`
    std::string_view described_as{};  // in the program's description: "the ATLAS pair"
    std::span<const std::string_view> extensions{};  // lower case, with the dot
    std::string_view output_help{};   // after the extensions in OUTPUT's help
    bool takes_head_style = false;    // the head style is asked for and passed on
    // The files a run writes for the output name the user gave.
    std::vector<std::string> (*output_files)(const std::string& output) = nullptr;
    // Opens every output (throws Failure); nothing is written yet.
    // `settings`: null (the product's defaults), or the product's own type.
    std::unique_ptr<ProductSink> (*open)(const OutputRequest& request, const ProductSettings* settings) = nullptr;
    DialogueEntry dialogue{};
    // One file that needs no name: it can go to standard output.
    bool to_standard_output = false;
    // Whether the output of that name holds a single step (nullptr: none
    // does): a run then converts `last` unless told, and refuses a selection
    // of more than one.
    bool (*holds_one_step)(const std::string& output) = nullptr;
    // Opened only with its settings, by a command of its own (probe, flux):
    // `convert` neither lists nor takes it.
    bool needs_settings = false;
};

// The extension of `output` in lower case, with the dot (".pvd"), or "".
inline std::string extension_of(const std::string& output) {
    std::string extension = std::filesystem::path(output).extension().string();
    for (char& c : extension) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return extension;
}

// The warning of a product that leaves out the active elements whose
// corners name a node outside the mesh.
inline std::string left_out_warning(std::int64_t left_out) {
    const bool one = left_out == 1;
    return std::to_string(left_out) + (one ? " active element names" : " active elements name") +
           " a node outside the mesh and " + (one ? "is" : "are") + " left out of the grid";
}

// output_files of a product that writes one file under the name given.
inline std::vector<std::string> the_named_file(const std::string& output) { return {output}; }

}  // namespace korva
