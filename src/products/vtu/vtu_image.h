// The bytes of one step file: a VTK XML unstructured grid (version 1.0,
// UInt64 headers, one raw appended block). The grid is the same for every
// step, so the image is laid out and the points, cells and materials are
// stored once; a step stores only its own arrays and the time. The field
// data holds TIME, STEP and TITLE (the title as UTF-8 bytes).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "model/nodal_fields.h"
#include "model/mesh.h"
#include "model/step.h"
#include "products/vtu/appended_piece.h"
#include "products/vtu/vtu_cells.h"

namespace korva {

class VtuImage {
public:
    void lay_out(const Mesh& mesh, const VtuCells& cells);
    // `nodal` holds the fields of `step`, averaged over active corners.
    void store_step(const Mesh& mesh, const Step& step, const NodalFields& nodal, const VtuCells& cells);

    const char* data() const { return image_.data(); }
    std::size_t size() const { return image_.size(); }

private:
    enum Array : std::size_t {
        Time, StepNumber, Title,
        PressureHead, TotalHead, Flow, Code, Velocity, Speed,
        Material, ElementVelocity,
        Points, Connectivity, Offsets, Types,
        ArrayCount
    };

    void describe(AppendedPiece& piece, std::int64_t nodes, const VtuCells& cells);
    void store_grid(const Mesh& mesh, const VtuCells& cells);

    std::string title_;  // UTF-8, stored as bytes: every reader takes UInt8
    char* at(Array array) { return image_.data() + places_[array]; }

    std::array<std::size_t, ArrayCount> places_{};
    std::vector<char> image_;
};

}  // namespace korva
