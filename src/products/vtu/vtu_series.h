// A time series for ParaView: the collection OUTPUT.pvd and, in a folder
// named after its stem beside it, one VTK XML unstructured grid per converted
// step (run.pvd lists run/run_000001.vtu, run/run_000002.vtu... numbered in
// the order written, so repeated step numbers never collide).
//
// Every array holds the doubles of the result file as they are; the step
// files are written whole, then listed, so the collection never names a file
// that is not complete.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/averaging.h"
#include "model/mesh.h"
#include "model/nodal_fields.h"
#include "model/step.h"
#include "products/output_file.h"
#include "products/step_folder.h"
#include "products/vtu/pvd_index.h"
#include "products/vtu/series_names.h"
#include "products/vtu/vtu_image.h"

namespace korva {

class VtuSeries {
public:
    // Checks what stands at the collection's name (a folder, a device or a
    // FIFO is refused; a link is followed), that it is not the source, and
    // makes and locks the folder of the step files; the collection itself is
    // written from begin() on.
    VtuSeries(std::string_view pvd_path, SourceIdentity source);

    // Lays out the grid of `mesh`, publishes an empty collection and removes
    // the step files of an earlier run, which it no longer lists.
    void begin(const Mesh& mesh);
    // `nodal` is work space, derived anew with the averaging over active corners.
    void write_step(const Mesh& mesh, const Step& step, NodalFields& nodal);
    // Closes the collection (publishing the empty one if begin() never did).
    void finish();

    // Active elements left out of the grid: a corner names no node.
    std::int64_t elements_left_out() const { return image_.elements_left_out(); }
    const std::string& step_folder() const { return folder_.path(); }

private:
    void name_step_file(std::int64_t number);
    void list_step(double time);

    SeriesNames names_;
    StepFolder folder_;
    PvdIndex index_;
    std::string step_path_;        // reserved once, rewritten per step
    std::size_t step_prefix_ = 0;  // its length up to the number
    std::string entry_;            // reserved once, rewritten per step
    std::int64_t written_ = 0;
    std::unique_ptr<AveragingPlan> averaging_;  // made in begin(), for its mesh
    VtuImage image_;
};

}  // namespace korva
