// The node row of a restart step, in the layout notation (the header is a
// list-directed record).
#pragma once

#include "textio/layout.h"

namespace korva::restart {

// The row is (I5,',',I5,4(',',1P,E12.4)) of the node number, NCODE, X, Y,
// the head and Q; X and Y with their commas come as one text, formatted
// once (products/node_places.h).
inline constexpr const auto& node_row = layout<"(I5,',',I5,',',A26,1P,E12.4,',',1P,E12.4)">;

}  // namespace korva::restart
