/*
 * Fills the image laid out by begin() with one step and writes it at once, but leaves the commit
 * to finish(). begin() has to come before write_step().
 */
#include "products/vtu/vtu_grid.h"

#include "base/failure.h"
#include "products/output_file.h"

namespace korva {

VtuGrid::VtuGrid(std::string_view path, SourceIdentity source)
    : file_(path, source) {}

void VtuGrid::begin(const Mesh& mesh) { image_.lay_out(mesh); }

void VtuGrid::write_step(const Mesh& mesh, const Step& step, NodalFields& nodal) {
    if (written_) {
        throw Failure("a .vtu output holds one step", file_.path(),
                      "more than one group selected; a .pvd output holds a series");
    }
    derive_nodal_fields(mesh, step, Averaging::OverActiveCorners, nodal);
    const std::span<iovec> pieces = image_.store_step(mesh, step, nodal);
    file_.begin().write(pieces);
    // Set only after the write, so finish() never commits one that threw.
    written_ = true;
}

void VtuGrid::finish() {
    if (written_) file_.commit();
}

}  // namespace korva
