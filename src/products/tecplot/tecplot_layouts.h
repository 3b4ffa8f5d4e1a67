// The records of a Tecplot step, in the layout notation.
#pragma once

#include "textio/layout.h"

namespace korva::tecplot {

// Title, variables and zone lines: one statement, records split by '/'.
// "TITTLE" is spelled so on purpose: the files this program has always
// written carry it, and their readers take it as it is.
inline constexpr const auto& group_header = layout<
    "('TITTLE = \"TIME=',1P,E12.4,' ',20A4,'\"'"
    "/'VARIABLES = \"X\",\"Y\",\"P\",\"H\",\"VX\",\"VY\",\"V\"'"
    "/'ZONE N= ',I5,', E= ',I5,', F=FEPOINT')">;
// A node row is (1P,E12.4,6(',',1P,E12.4)) of X, Y, P, H, VX, VY, V; X and Y
// with their commas come as one text, formatted once (products/node_places.h).
inline constexpr const auto& node_row = layout<"(A26,1P,E12.4,4(',',1P,E12.4))">;
inline constexpr const auto& element_row = layout<"(I5,3(',',I5))">;

}  // namespace korva::tecplot
