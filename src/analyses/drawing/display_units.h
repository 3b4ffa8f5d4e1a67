// The units a drawing names on its axes and times. The result file
// declares none: lengths and heads are the analysis' own unless the user
// names theirs, and TIME is taken as seconds unless told otherwise; a
// drawing says which it assumed.
#pragma once

#include <string>

#include "base/time_text.h"

namespace korva {

struct DisplayUnits {
    std::string length;      // "m", "ft"; empty: not named (the analysis' own)
    TimeUnit time = kSeconds;  // of TIME in the file
    bool time_named = false;   // by the user; else seconds assumed
};

}  // namespace korva
