// One step as one VTK XML unstructured grid (OUTPUT.vtu), for the readers
// that take a single file. The grid is written whole under a temporary name
// beside OUTPUT and renamed over it when the run finishes (a ReplacedFile,
// locked for the whole run), so that no reader ever sees a part of it and a
// failed run leaves the file as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/mesh.h"
#include "model/nodal_fields.h"
#include "model/step.h"
#include "products/replaced_file.h"
#include "products/source_identity.h"
#include "products/vtu/vtu_image.h"

namespace korva {

class VtuGrid {
public:
    // Checks what stands at `path` (a folder, a device or a FIFO is refused;
    // a link is followed), that it is not the source, and locks it.
    VtuGrid(std::string_view path, SourceIdentity source);

    void begin(const Mesh& mesh);
    // Throws Failure for a second step: the file holds one.
    void write_step(const Mesh& mesh, const Step& step, NodalFields& nodal);
    // Puts the grid in place; without a step, nothing is written.
    void finish();

    std::int64_t elements_left_out() const { return image_.elements_left_out(); }

private:
    ReplacedFile file_;
    bool written_ = false;
    VtuImage image_;
};

}  // namespace korva
