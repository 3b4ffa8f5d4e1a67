// One product being written: its outputs, opened before anything is written,
// and the routines that fill them. Every product has the same shape, so the
// conversion loop does not know which one it drives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/mesh.h"
#include "model/result_reader.h"
#include "model/step.h"
#include "textio/output_target.h"

namespace korva {

enum class ProductKind : std::uint8_t {
    Restart,
    Tecplot,
    Atlas,
    Neutral,
    Vtu,
    None,  // an output file is opened, nothing is written to it
};

// Where a product goes.
struct ProductTarget {
    ProductKind kind = ProductKind::None;
    std::string path;            // the output file (ATLAS: the mesh file)
    std::string results_path;    // ATLAS only: the result file beside it
    std::int32_t IHEAD = 0;      // restart only: 0 pressure head, 1 total head
    OutputRules rules;           // what may stand at the outputs' names
};

class ProductSink {
public:
    virtual ~ProductSink() = default;

    // The parts written once, before the first step is read.
    virtual void write_mesh_part(const Mesh& mesh) = 0;
    // NSTEP: the ordinal of the step's group in the result file.
    virtual void write_step(const Mesh& mesh, const Step& step, std::int32_t NSTEP) = 0;
    // Everything written reaches the files; throws Failure when it cannot.
    virtual void finish() = 0;

    // Active elements the product could not draw (a corner names no node),
    // for the summary of a run; only the VTK series leaves any out.
    virtual std::int64_t elements_left_out() const { return 0; }
    // The folder that holds one file per step (the VTK series), or "".
    virtual std::string step_folder() const { return {}; }
};

// Opens the outputs of `target`. None of them may be the result file `source`:
// writing would cut it at the first record.
std::unique_ptr<ProductSink> open_product(const ProductTarget& target, const ResultReader& source);

}  // namespace korva
