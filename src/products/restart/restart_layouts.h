// The node row of a restart step, in the layout notation (the header is a
// list-directed record).
#pragma once

#include "textio/layout.h"

namespace korva::restart {

inline constexpr const auto& node_row = layout<"(I5,',',I5,4(',',1P,E12.4))">;

}  // namespace korva::restart
