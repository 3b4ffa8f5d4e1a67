#include "products/vtu/vtu_grid.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/failure.h"
#include "products/output_file.h"
#include "products/vtu/series_names.h"
#include "textio/output_target.h"

namespace korva {

namespace {

std::string checked_path(std::string_view path, SourceIdentity source) {
    std::string resolved = series_names(path).collection;
    if (resolved.empty()) throw Failure("file name missing or blank", path);
    check_output_target(resolved, OutputRules{.regular_files_only = true});
    if (is_source(resolved, source)) throw Failure("output file is the result file", path);
    return resolved;
}

// ".NAME.XXXXXX" beside the grid: the same file system, so the rename is atomic.
std::string temporary_template(const std::string& path) {
    const std::filesystem::path p(path);
    std::string name = ".";
    name += p.filename().string();
    name += ".XXXXXX";
    return (p.parent_path() / name).string();
}

}  // namespace

VtuGrid::VtuGrid(std::string_view path, SourceIdentity source)
    : path_(checked_path(path, source)), cells_(std::make_unique<VtuCells>()) {}

VtuGrid::~VtuGrid() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void VtuGrid::begin(const Mesh& mesh) {
    collect_cells(mesh, *cells_);
    image_.lay_out(mesh, *cells_);
}

void VtuGrid::write_step(const Mesh& mesh, const Step& step, NodalFields& nodal) {
    if (!temporary_.empty()) {
        throw Failure("a .vtu output holds one step", path_,
                      "more than one group selected; a .pvd output holds a series");
    }
    derive_nodal_fields(mesh, step, Averaging::OverActiveCorners, nodal);
    const std::span<iovec> pieces = image_.store_step(mesh, step, nodal, *cells_);
    std::string name = temporary_template(path_);
    OutputFile file = OutputFile::create_temporary(name, path_);
    temporary_ = name;
    file.write(pieces);
    file.close();
}

void VtuGrid::finish() {
    if (temporary_.empty()) return;
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        throw Failure("error during write", path_, std::strerror(errno));
    }
    temporary_.clear();
}

}  // namespace korva
