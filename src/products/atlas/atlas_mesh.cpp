// atlas.msh: title, node coordinates and element connectivity in the fixed
// columns ATLAS reads.
#include <cstddef>

#include "products/atlas/atlas_layouts.h"
#include "products/atlas/atlas_writer.h"
#include "textio/record.h"

namespace korva {

namespace {

using namespace atlas;

constexpr std::int32_t kQuadType = 204;
constexpr std::int32_t kTriangleType = 203;
// ATLAS has no negative materials; every negative one is filed under 100.
constexpr std::int32_t kNegativeMaterial = 100;

// The title as twenty 4-character pieces, as ATLAS expects them.
void write_title(TextStream& out, const std::array<char, 80>& TITLE) {
    std::array<Value, 20> pieces;
    put_text_pieces<4>(TITLE, pieces.data());
    write_values(out, title_text, pieces);
}

void write_nodes(TextStream& out, const Mesh& mesh) {
    for (std::int32_t i = 1; i <= mesh.nodes(); ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        write_record<node_row>(out, i, mesh.X[k], mesh.Y[k], 0.0f);
    }
}

void write_element(TextStream& out, const ElementTable& table, std::int32_t e) {
    const std::int32_t mat = table.MAT(e);
    const std::int32_t m = mat >= 0 ? mat : kNegativeMaterial;
    const std::int32_t n1 = table.NODE(e, 1);
    const std::int32_t n2 = table.NODE(e, 2);
    const std::int32_t n3 = table.NODE(e, 3);
    const std::int32_t n4 = table.NODE(e, 4);
    if (table.triangle_or_blank_fourth(e)) {
        write_record<triangle_row>(out, e, kTriangleType, m, n1, n2, n3, m);
    } else {
        write_record<quad_row>(out, e, kQuadType, m, n1, n2, n3, n4, m);
    }
}

}  // namespace

void ATLMSH(TextStream& out, const Mesh& mesh) {
    write_record<title_tag>(out, "TITLE");
    // "ANALISYS" is spelled so on purpose: ATLAS files have always carried it.
    write_record<analysis_name>(out, "FEM ANALISYS");
    write_record<subtitle_tag>(out, "STITLE");
    write_title(out, mesh.TITLE);
    write_record<grid_header>(out, "GRID", "(I6,3E12.0)");
    write_nodes(out, mesh);
    write_record<grid_end>(out, "-1");
    write_record<conc_header>(out, "CONC", "(8I6)");
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) write_element(out, mesh.elements, e);
    write_record<conc_end>(out, "-1");
}

}  // namespace korva
