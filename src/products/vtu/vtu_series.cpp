#include "products/vtu/vtu_series.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "textio/failure.h"

namespace korva {

namespace {

constexpr std::size_t kNumberRoom = 24;  // digits of any step count, ".vtu"
constexpr std::size_t kEntryRoom = 96;   // the DataSet line without the prefix

// The prefix in the entries is at most the escaped name (six bytes a character) twice.
std::size_t entry_room(std::string_view pvd_path) { return 12 * pvd_path.size() + kEntryRoom; }

std::string xml_escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// The stem names the folder; a name without extension would name the
// collection itself, so its folder takes ".steps" after it.
std::string folder_name(const std::filesystem::path& pvd) {
    const std::filesystem::path stem = pvd.stem();
    return stem == pvd.filename() ? stem.string() + ".steps" : stem.string();
}

void make_folder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST) return;
    throw Failure("cannot open file", folder, std::strerror(errno));
}

// Step numbers of at least six digits, so the files sort in order.
std::string_view step_number(char (&room)[kNumberRoom], std::int64_t number) {
    char* end = std::to_chars(room, room + kNumberRoom, number).ptr;
    const std::size_t digits = static_cast<std::size_t>(end - room);
    if (digits >= 6) return {room, digits};
    std::memmove(room + 6 - digits, room, digits);
    std::memset(room, '0', 6 - digits);
    return {room, 6};
}

}  // namespace

VtuSeries::VtuSeries(std::string_view pvd_path, SourceIdentity source)
    : source_(source),
      index_(std::string(pvd_path), source, entry_room(pvd_path)),
      cells_(std::make_unique<VtuCells>()) {
    const std::filesystem::path pvd(pvd_path);
    const std::string folder = folder_name(pvd);
    const std::string file_prefix = folder + "/" + pvd.stem().string() + "_";
    make_folder((pvd.parent_path() / folder).string());
    relative_prefix_ = xml_escaped(file_prefix);
    step_path_ = (pvd.parent_path() / file_prefix).string();
    step_prefix_ = step_path_.size();
    step_path_.reserve(step_prefix_ + kNumberRoom);
    entry_.reserve(entry_room(pvd_path));
}

void VtuSeries::begin(const Mesh& mesh) {
    collect_cells(mesh, *cells_);
    image_.lay_out(mesh, *cells_);
    index_.publish({});
}

void VtuSeries::write_step(const Mesh& mesh, const Step& step, NodalVelocities& nodal) {
    average_over_active_corners(mesh, step, nodal);
    image_.store_step(mesh, step, nodal, *cells_);
    ++written_;
    name_step_file(written_);
    OutputFile file = OutputFile::replace(step_path_, source_);
    file.write(image_.data(), image_.size());
    file.close();
    list_step(step.TIME);
}

void VtuSeries::finish() {
    if (!index_.published()) index_.publish({});
    index_.close();
}

void VtuSeries::name_step_file(std::int64_t number) {
    char room[kNumberRoom];
    step_path_.resize(step_prefix_);
    step_path_ += step_number(room, number);
    step_path_ += ".vtu";
}

// The DataSet line of the step just written; the time in the fewest digits
// that read back as the same double.
void VtuSeries::list_step(double time) {
    char number[32];
    char* end = std::to_chars(number, number + sizeof number, time).ptr;
    entry_ = "    <DataSet timestep=\"";
    entry_.append(number, static_cast<std::size_t>(end - number));
    entry_ += "\" part=\"0\" file=\"";
    entry_ += relative_prefix_;
    entry_.append(step_path_, step_prefix_);
    entry_ += "\"/>\n";
    index_.publish(entry_);
}

}  // namespace korva
