#include "products/vtu/vtu_series.h"

#include <unistd.h>

#include "base/failure.h"
#include "base/plain_number.h"
#include "products/replaced_file.h"

namespace korva {

namespace {

constexpr std::size_t kEntryRoom = 96;   // the DataSet line without the prefix

// Checked before the folder is made: a refused collection leaves nothing.
SeriesNames checked_names(std::string_view pvd_path, SourceIdentity source) {
    SeriesNames names = series_names(pvd_path);
    names.collection = checked_output(names.collection, source);
    return names;
}

}  // namespace

VtuSeries::VtuSeries(std::string_view pvd_path, SourceIdentity source)
    : names_(checked_names(pvd_path, source)),
      folder_(names_.folder, {names_.file_prefix, ".vtu"}, names_.collection, source),
      index_(names_.collection, folder_.temporary_template(), names_.listed_prefix.size() + kEntryRoom) {
    step_path_ = folder_.path() + "/" + names_.file_prefix;
    step_prefix_ = step_path_.size();
    step_path_.reserve(step_prefix_ + StepFolder::kNumberRoom);
    entry_.reserve(names_.listed_prefix.size() + kEntryRoom);
}

void VtuSeries::begin(const Mesh& mesh) {
    averaging_ = std::make_unique<AveragingPlan>(mesh, Averaging::OverActiveCorners);
    image_.lay_out(mesh);
    index_.publish({});
    folder_.remove_step_files();
}

void VtuSeries::write_step(const Mesh& mesh, const Step& step, NodalFields& nodal) {
    if (!averaging_) averaging_ = std::make_unique<AveragingPlan>(mesh, Averaging::OverActiveCorners);
    derive_nodal_fields(mesh, step, *averaging_, nodal);
    const std::span<iovec> pieces = image_.store_step(mesh, step, nodal);
    ++written_;
    name_step_file(written_);
    OutputFile file = OutputFile::create_new(step_path_);
    try {
        file.write(pieces);
        file.close();
    } catch (const Failure&) {
        // Never listed, so never of use: a failed run leaves no part of a step.
        ::unlink(step_path_.c_str());
        throw;
    }
    list_step(step.TIME);
}

void VtuSeries::finish() {
    if (!index_.published()) index_.publish({});
    index_.close();
}

void VtuSeries::name_step_file(std::int64_t number) { folder_.name_step_file(number, step_path_); }

// The DataSet line of the step just written; the time in the fewest digits
// that read back as the same double, in plain notation where that reads well.
void VtuSeries::list_step(double time) {
    char number[kPlainNumberRoom];
    const char* end = write_plain_number(number, time);
    entry_ = "    <DataSet timestep=\"";
    entry_.append(number, static_cast<std::size_t>(end - number));
    entry_ += "\" part=\"0\" file=\"";
    entry_ += names_.listed_prefix;
    entry_.append(step_path_, step_prefix_);
    entry_ += "\"/>\n";
    index_.publish(entry_);
}

}  // namespace korva
