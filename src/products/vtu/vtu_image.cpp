/*
 * Builds the bytes of a step file in two stages. lay_out() writes the XML, fixes the place of each
 * array and stores the grid; store_step() then overwrites only what changes and returns the pieces
 * to write. lay_out() has to run first, and again for another mesh, because the places and sizes
 * depend on its node and cell counts.
 */
#include "products/vtu/vtu_image.h"

#include <string>

#include "model/title_text.h"

namespace korva {

void VtuImage::lay_out(const Mesh& mesh) {
    collect_cells(mesh, *cells_);
    const VtuCells& cells = *cells_;
    // Converted before describe(), which declares the TITLE array with the length of this text.
    title_ = title_utf8({mesh.TITLE.data(), mesh.TITLE.size()});
    AppendedPiece piece;
    describe(piece, mesh.nodes(), cells);
    // Until here a place is what data_array() returned; from here on it is the byte position of
    // the values in image_, as at() and pieces() use it.
    for (std::size_t a = 0; a < ArrayCount; ++a) places_[a] = piece.values(places_[a]);
    image_ = piece.image();
    store_grid(mesh, cells);
}

// The arrays in the order of the file; ParaView shows total_head and
// velocity first (the active scalars and vectors).
void VtuImage::describe(AppendedPiece& piece, std::int64_t nodes, const VtuCells& cells) {
    // The order of these calls is tied to pieces(): the arrays sent in place must come in the same
    // order there.
    constexpr std::string_view in_data = "        ";
    piece.text("<?xml version=\"1.0\"?>\n"
               "<VTKFile type=\"UnstructuredGrid\" version=\"1.0\" byte_order=\"LittleEndian\" "
               "header_type=\"UInt64\">\n  <UnstructuredGrid>\n    <FieldData>\n");
    places_[Time] = piece.data_array("      ", {"Float64", "TIME", 1, 1});
    places_[StepNumber] = piece.data_array("      ", {"Int32", "STEP", 1, 1});
    // The length counts bytes, not characters, as the title is stored as UInt8.
    places_[Title] = piece.data_array("      ", {"UInt8", "TITLE", 1, static_cast<std::int64_t>(title_.size())});
    piece.text("    </FieldData>\n    <Piece NumberOfPoints=\"" + std::to_string(nodes) + "\" NumberOfCells=\"" +
               std::to_string(cells.count) + "\">\n      <PointData Scalars=\"total_head\" Vectors=\"velocity\">\n");
    places_[PressureHead] = piece.data_array(in_data, {"Float64", "pressure_head", 1, nodes});
    places_[TotalHead] = piece.data_array(in_data, {"Float64", "total_head", 1, nodes});
    places_[Flow] = piece.data_array(in_data, {"Float64", "Q", 1, nodes});
    places_[Code] = piece.data_array(in_data, {"Int32", "NCODE", 1, nodes});
    // VTK vectors have three components, so store_step() adds a zero to each plane vector.
    places_[Velocity] = piece.data_array(in_data, {"Float64", "velocity", 3, nodes});
    places_[Speed] = piece.data_array(in_data, {"Float64", "speed", 1, nodes});
    piece.text("      </PointData>\n      <CellData Scalars=\"material\" Vectors=\"element_velocity\">\n");
    places_[Material] = piece.data_array(in_data, {"Int32", "material", 1, cells.count});
    places_[ElementVelocity] = piece.data_array(in_data, {"Float64", "element_velocity", 3, cells.count});
    piece.text("      </CellData>\n      <Points>\n");
    places_[Points] = piece.data_array(in_data, {"Float64", "", 3, nodes});
    piece.text("      </Points>\n      <Cells>\n");
    places_[Connectivity] = piece.data_array(in_data, {"Int64", "connectivity", 1, cells.corners});
    places_[Offsets] = piece.data_array(in_data, {"Int64", "offsets", 1, cells.count});
    places_[Types] = piece.data_array(in_data, {"UInt8", "types", 1, cells.count});
    piece.text("      </Cells>\n    </Piece>\n  </UnstructuredGrid>\n");
}

// put_le() returns the position after the value it wrote, so each pointer walks through its own
// array. The C++ type passed has to match the type declared in describe().
void VtuImage::store_grid(const Mesh& mesh, const VtuCells& cells) {
    title_.copy(at(Title), title_.size());
    char* point = at(Points);
    for (std::int32_t i = 0; i < mesh.nodes(); ++i) {
        point = put_le(put_le(put_le(point, mesh.X[i]), mesh.Y[i]), 0.0);
    }
    char* corner = at(Connectivity);
    char* offset = at(Offsets);
    char* type = at(Types);
    char* material = at(Material);
    std::int64_t end = 0;
    for (std::int32_t c = 0; c < cells.count; ++c) {
        const std::int32_t e = cells.element[c];
        const std::int32_t corners = cells.corners_of(mesh, c);
        for (std::int32_t j = 1; j <= corners; ++j) {
            // Nodes count from 1 in the mesh and from 0 in VTK: node 1 is written as 0.
            corner = put_le(corner, std::int64_t{mesh.elements.NODE(e, j) - 1});
        }
        end += corners;
        // An offset is the end of the cell's corners in the connectivity, not their start: a
        // triangle followed by a quad gives 3, 7.
        offset = put_le(offset, end);
        type = put_le(type, corners == 3 ? kVtkTriangle : kVtkQuad);
        material = put_le(material, mesh.elements.MAT(e));
    }
}

std::span<iovec> VtuImage::store_step(const Mesh& mesh, const Step& step, const NodalFields& nodal) {
    const VtuCells& cells = *cells_;
    put_le(at(Time), step.TIME);
    put_le(at(StepNumber), step.ISTEP);
    char* velocity = at(Velocity);
    for (std::int32_t i = 0; i < mesh.nodes(); ++i) {
        velocity = put_le(put_le(put_le(velocity, nodal.VX[i]), nodal.VY[i]), 0.0);
    }
    char* element_velocity = at(ElementVelocity);
    for (std::int32_t c = 0; c < cells.count; ++c) {
        const std::int32_t e = cells.element[c];
        // The velocities are indexed from 0 and elements from 1. Going through cells.element skips
        // the elements that are not drawn and keeps the order of the other cell arrays.
        element_velocity = put_le(put_le(put_le(element_velocity, step.VXE[e - 1]), step.VYE[e - 1]), 0.0);
    }
    if (!kSentInPlace) store_in_place_arrays(step, nodal, mesh.nodes());
    return pieces(step, nodal, mesh.nodes());
}

// Only where the machine's byte order is not the file's.
void VtuImage::store_in_place_arrays(const Step& step, const NodalFields& nodal, std::int32_t nodes) {
    char* pressure = at(PressureHead);
    char* total = at(TotalHead);
    char* flow = at(Flow);
    char* code = at(Code);
    char* speed = at(Speed);
    for (std::int32_t i = 0; i < nodes; ++i) {
        pressure = put_le(pressure, step.P[i]);
        total = put_le(total, nodal.H[i]);
        flow = put_le(flow, step.Q[i]);
        code = put_le(code, step.NCODE[i]);
        speed = put_le(speed, nodal.V[i]);
    }
}

// The image, with the in-place arrays taken from the step where they lie
// (in the order of the file).
std::span<iovec> VtuImage::pieces(const Step& step, const NodalFields& nodal, std::int32_t nodes) {
    // The arrays were copied into the image, so it goes out as one piece.
    if (!kSentInPlace) {
        pieces_[0] = {image_.data(), image_.size()};
        return {pieces_.data(), 1};
    }
    // Only the nodes in use, not the arrays' full extent: the byte counts have to equal the room
    // describe() reserved.
    const auto count = static_cast<std::size_t>(nodes);
    const std::array<std::pair<Array, std::span<const std::byte>>, kInPlace> in_place{{
        {PressureHead, std::as_bytes(std::span(step.P.data(), count))},
        {TotalHead, std::as_bytes(std::span(nodal.H.data(), count))},
        {Flow, std::as_bytes(std::span(step.Q.data(), count))},
        {Code, std::as_bytes(std::span(step.NCODE.data(), count))},
        {Speed, std::as_bytes(std::span(nodal.V.data(), count))},
    }};
    std::size_t next = 0;  // the first byte of the image not yet in a piece
    std::size_t k = 0;
    for (const auto& [array, values] : in_place) {
        // Alternates image bytes with a step's array and skips the array's unused room in the
        // image. With 10 nodes, doubles placed at byte 3000 give the image bytes 0 to 2999, then
        // 80 bytes from the step, and next becomes 3080. The places must ascend, or this unsigned
        // difference would wrap.
        pieces_[k++] = {image_.data() + next, places_[array] - next};
        pieces_[k++] = {const_cast<std::byte*>(values.data()), values.size()};  // writev only reads it
        next = places_[array] + values.size();
    }
    // The rest after the speeds, with the cell arrays and the points: piece 11, which fills
    // pieces_ exactly.
    pieces_[k++] = {image_.data() + next, image_.size() - next};
    return {pieces_.data(), k};
}

}  // namespace korva
