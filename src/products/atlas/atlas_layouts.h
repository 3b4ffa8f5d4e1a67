// The records of the ATLAS pair, in the layout notation: atlas.msh (mesh)
// and atlas.pst (results).
#pragma once

#include "textio/layout.h"

namespace korva::atlas {

// atlas.msh
inline constexpr const auto& title_tag = layout<"(A5)">;
inline constexpr const auto& analysis_name = layout<"(A12)">;
inline constexpr const auto& subtitle_tag = layout<"(A6)">;
// Twenty pieces of four characters hold the 80 characters of TITLE.
inline constexpr const auto& title_text = layout<"(20A4)">;
inline constexpr const auto& grid_header = layout<"(A4,4X,A11)">;
// Number, X, Y and a zero third coordinate fill 42 columns with no blank between fields. Twelve
// columns just hold a sign, the point, six digits and a four-character exponent.
inline constexpr const auto& node_row = layout<"(I6,3E12.6)">;
inline constexpr const auto& grid_end = layout<"(A2)">;
inline constexpr const auto& conc_header = layout<"(A4,4X,A11)">;
// Element, type, material, four nodes and the material again; triangle_row has one node field
// less.
inline constexpr const auto& quad_row = layout<"(8I6)">;
inline constexpr const auto& triangle_row = layout<"(7I6)">;
inline constexpr const auto& conc_end = layout<"(A2)">;

// atlas.pst
inline constexpr const auto& version_tag = layout<"(A7)">;
inline constexpr const auto& version_number = layout<"(I6)">;
inline constexpr const auto& size_tag = layout<"(A4)">;
inline constexpr const auto& size_row = layout<"(8(I8,2X))">;
inline constexpr const auto& step_tag = layout<"(A4)">;
// F12.0 keeps no decimals, so a TIME of 3600.25 goes out as "3600.".
inline constexpr const auto& step_row = layout<"(2(I8,2X),F12.0)">;
inline constexpr const auto& nodal_tag = layout<"(A4)">;
inline constexpr const auto& entity_number = layout<"(I8)">;
// There is room for six values, but the writer passes one head per node, so each record carries a
// single value.
inline constexpr const auto& nodal_values = layout<"(6(E12.6,1X))">;
inline constexpr const auto& nodal_end = layout<"(I2)">;
inline constexpr const auto& element_tag = layout<"(A4)">;
inline constexpr const auto& element_values = layout<"(2(E12.6,1X))">;
inline constexpr const auto& element_end = layout<"(I2)">;

}  // namespace korva::atlas
