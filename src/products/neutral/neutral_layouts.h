// The records of the neutral file written with a layout of their own, in
// the layout notation (the others are list-directed records).
#pragma once

#include "textio/layout.h"
#include "textio/list_directed.h"

namespace korva::neutral {

inline constexpr const auto& block_marker = layout<"(I5)">;
inline constexpr const auto& block_id = layout<"(I6)">;
inline constexpr const auto& property_head = layout<"(I5,A14)">;
inline constexpr const auto& node_row = layout<"(I7,A22,1P,E13.6,A1,1P,E13.6,A1,1P,E13.6)">;
inline constexpr const auto& corner_row = layout<"(10(I7,','))">;
inline constexpr const auto& group_title = layout<"('ELEM-GROUP 0 ')">;
inline constexpr const auto& set_title = layout<"(' T=',1P,E12.4)">;

// R8: the list-directed record of an entity number, "," and a float or a
// double, with its layout spelled out from the list-directed fields.
inline constexpr const auto& float_row = layout<"(" + list_integer_field + ",' ,'," + list_float_field + ")">;
inline constexpr const auto& double_row = layout<"(" + list_integer_field + ",' ,'," + list_double_field + ")">;

}  // namespace korva::neutral
