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
inline constexpr const auto& node_row = layout<"(1P,E12.4,6(',',1P,E12.4))">;
inline constexpr const auto& element_row = layout<"(I5,3(',',I5))">;

}  // namespace korva::tecplot
