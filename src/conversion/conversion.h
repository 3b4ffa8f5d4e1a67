// One conversion of a result file into one product, in a single pass: open
// the result file, read the mesh, open the outputs and write the mesh-only
// parts, then read every step group and write the selected ones, then flush.
// The stages are separate calls so that a front end can ask its questions in
// between; nothing here talks to the console.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "conversion/step_selection.h"
#include "model/mesh.h"
#include "model/result_reader.h"
#include "model/step.h"
#include "products/product.h"

namespace korva {

// Told of every group read, converted or not (for progress and summaries),
// and while following of each wait (CaughtUp: the file's mesh part awaited,
// or the next group, every complete one read).
class StepObserver : public CaughtUp {
public:
    virtual void group_read(const Step& step, std::int32_t NSTEP, bool written) = 0;
    // A group read earlier but held for --every (reported then as not
    // written) is written after all, being the last of the listed groups.
    virtual void held_group_written(const Step& /*step*/, std::int32_t /*NSTEP*/) {}
    void caught_up(Awaited /*what*/) override {}
};

struct ConversionResult {
    std::int32_t groups_read = 0;    // NSTEP at the end
    std::int32_t steps_written = 0;
    // The failure that ended the groups early (the file is cut or damaged
    // inside a step group); every group before it is converted and flushed.
    std::optional<Failure> cut;
    // Bytes after the last group too few to start another (0 for a file
    // that ends exactly after a group).
    std::int64_t stray_bytes = 0;
    // The value of the stop flag that ended the groups early (a signal's
    // number), 0 when they ran to the end of the file.
    int stopped_by = 0;
};

// How the step groups of the file ended, in the words every front end
// uses: the failure inside the group that is cut or damaged, or the stray
// bytes after the last group; "" when the file ends exactly after a group.
std::string end_of_groups(const ConversionResult& result, const ResultReader& reader);

class Conversion : private CaughtUp {
public:
    // Opens the result file; throws Failure when it cannot be read.
    explicit Conversion(std::string_view result_path);

    const Mesh& read_mesh();
    // Opens the outputs of `product`; nothing is written yet. None of them
    // may be the result file: writing would cut it at the first record.
    // Without outputs, convert_steps reads the groups for its observer alone.
    // `settings`: null, or the product's own (they name it).
    void open_outputs(const ProductDescriptor& product, OutputRequest request,
                      const ProductSettings* settings = nullptr);
    void write_mesh_parts();
    // Reads every remaining group and writes those `selection` selects. A
    // failure inside a group is returned in `cut`, not thrown.
    ConversionResult convert_steps(const StepSelection& selection, StepObserver* observer = nullptr);
    // Stops convert_steps at the next step boundary once `flag` is set
    // (by a signal handler): the step in hand is finished, no other begun.
    // Called before open_outputs, so that the product sees the flag too.
    void stop_when_set(const volatile std::sig_atomic_t& flag) { stop_ = &flag; }
    // The flag's value: the signal that asked for a stop, 0 while none.
    int stop_asked() const { return stop_ != nullptr ? *stop_ : 0; }
    // Makes convert_steps follow a file the analysis still writes: each
    // group is converted once complete, the outputs whole after each (see
    // FollowRules for the waits and how they end). A selection that needs
    // the file's end (`last`) has no meaning here. `source`: what the waits
    // wait on (null: the file's growth itself, FileGrowth); it must outlive
    // the conversion. Called before open_outputs: the product is told.
    void follow(std::chrono::seconds idle, FollowSource* source = nullptr);
    // While following, before read_mesh: waits until the file holds its
    // whole mesh part (ResultReader::wait_for_mesh), telling `observer`.
    // False when a stop ended the wait.
    bool wait_for_mesh(StepObserver* observer);
    // Flushes every output; throws Failure when a write fails.
    void finish();

    // The product being written (after open_outputs).
    const ProductSink& product() const { return *product_; }

    const ResultReader& reader() const { return reader_; }
    const Mesh& mesh() const { return *mesh_; }

private:
    // False at the end of the groups, or when the file is cut (in `result`).
    bool read_next(Step& into, ConversionResult& result);
    void write_step(const Step& step, std::int32_t NSTEP, ConversionResult& result);

    ResultReader reader_;
    std::unique_ptr<Mesh> mesh_;   // reserved once: about 200 KB each
    std::unique_ptr<Step> step_;   // the group being decided
    std::unique_ptr<Step> next_;   // the one after it, read ahead
    std::unique_ptr<Step> held_;   // the last listed group --every passed over
    std::unique_ptr<ProductSink> product_;
    const volatile std::sig_atomic_t* stop_ = nullptr;
    std::optional<FollowRules> follow_;
    StepObserver* observer_ = nullptr;  // while convert_steps follows

    // Hands the reader its FollowRules, once; `observer` is told of waits.
    void start_following(StepObserver* observer);
    // A wait begins: a product that draws from all the steps so far draws
    // now (Awaited::Group), and the observer is told.
    void caught_up(Awaited what) override;

    bool reader_follows_ = false;
};

}  // namespace korva
