// Blocks 403 (nodes) and 404 (elements). Coordinates go out as 32-bit floats,
// so the seven digits shown are those of the float, not of the double.
#include "products/neutral/neutral_layouts.h"
#include "textio/record.h"
#include "textio/list_directed.h"
#include "products/neutral/neutral_blocks.h"

namespace korva::neutral {

namespace {

// Five records that end every element, after its head record and its corner row, so one element
// takes seven records in block 404.
constexpr TextRun element_tail_records[] = {
    {1, "0,0,0,0,0,0,0,0,0,0,"},
    {3, "0.,0.,0.,"},
    {1, "0,0,0,0,0,0,0,0,0,0,0,0,"},
};

constexpr std::int32_t triangle_shape = 2;
constexpr std::int32_t quad_shape = 4;

}  // namespace

void write_node_block(TextStream& out, const Mesh& mesh) {
    open_block(out, 403);
    for (std::int32_t i = 1; i <= mesh.nodes(); ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        // The mesh has only X and Y, so the third coordinate is a constant zero. 1P puts one digit
        // before the point: 12.5 becomes 1.250000E+01.
        write_record<node_row>(out, i, ",0,0,1,46,0,0,0,0,0,0,", narrow(mesh.X[k]), ",", narrow(mesh.Y[k]), ",",
                        0.0f);
    }
    close_block(out);
}

void write_element_block(TextStream& out, const Mesh& mesh) {
    open_block(out, 404);
    const ElementTable& table = mesh.elements;
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        const std::int32_t n3 = table.NODE(e, 3);
        const std::int32_t n4 = table.NODE(e, 4);
        const std::int32_t shape = table.triangle_or_blank_fourth(e) ? triangle_shape : quad_shape;
        // MAT goes out as stored, and inactive elements are written too; it is NEUGROUP that
        // leaves them out of its group.
        write_list(out, e, ",124,", table.MAT(e), ",19,", shape, ",1,0,0,");
        // Ten fields: four corners and six zeros. A triangle gets 0 as its fourth corner, whatever
        // the table holds there.
        write_record<corner_row>(out, table.NODE(e, 1), table.NODE(e, 2), n3, shape == quad_shape ? n4 : 0, 0, 0,
                        0, 0, 0, 0);
        write_text_runs(out, element_tail_records);
    }
    close_block(out);
}

}  // namespace korva::neutral
