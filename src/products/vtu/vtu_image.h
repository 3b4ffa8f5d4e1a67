// The bytes of one step file: a VTK XML unstructured grid (version 1.0,
// UInt64 headers, one raw appended block), for one grid (VtuGrid) and for
// every file of a series (VtuSeries) alike. The grid is the same for every
// step, so the cells are collected, the image laid out and the points,
// cells and materials stored once; a step stores only its own arrays and the time. On a
// little-endian machine the arrays the step already holds as the file
// stores them (pressure head, total head, Q, NCODE, speed) are not copied:
// the file is written as pieces, those arrays sent from where they lie. The
// field data holds TIME, STEP and TITLE (the title as UTF-8 bytes).
#pragma once

#include <sys/uio.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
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
    void lay_out(const Mesh& mesh);
    // `nodal` holds the fields of `step`, averaged over active corners.
    // Returns the step file as pieces for one gathered write, valid until
    // the next call and while `step` and `nodal` stay as they are.
    std::span<iovec> store_step(const Mesh& mesh, const Step& step, const NodalFields& nodal);

    std::size_t size() const { return image_.size(); }
    // Active elements left out of the grid: a corner names no node.
    std::int64_t elements_left_out() const { return cells_->left_out; }

private:
    enum Array : std::size_t {
        Time, StepNumber, Title,
        PressureHead, TotalHead, Flow, Code, Velocity, Speed,
        Material, ElementVelocity,
        Points, Connectivity, Offsets, Types,
        ArrayCount
    };

    // The node arrays a step holds already as the file stores them.
    static constexpr bool kSentInPlace = std::endian::native == std::endian::little;
    static constexpr std::size_t kInPlace = 5;

    void describe(AppendedPiece& piece, std::int64_t nodes, const VtuCells& cells);
    void store_grid(const Mesh& mesh, const VtuCells& cells);
    void store_in_place_arrays(const Step& step, const NodalFields& nodal, std::int32_t nodes);
    std::span<iovec> pieces(const Step& step, const NodalFields& nodal, std::int32_t nodes);

    std::string title_;  // UTF-8, stored as bytes: every reader takes UInt8
    char* at(Array array) { return image_.data() + places_[array]; }

    std::unique_ptr<VtuCells> cells_ = std::make_unique<VtuCells>();  // large: never on the stack
    std::array<std::size_t, ArrayCount> places_{};
    std::vector<char> image_;
    std::array<iovec, 2 * kInPlace + 1> pieces_{};
};

}  // namespace korva
