// Expected text shared by the writer and end-to-end tests of atlas.pst.
#pragma once

#include <string>

#include "support/run_program.h"

namespace korva::testing {

// Records 1 to 6 of every atlas.pst block: constants of the file format.
inline const std::string kResultsBlockHeader = crlf(
    "VERSION\n"
    "950400\n"
    "PSIZ\n"
    "       0         1         3         0         0         0         0         0\n"
    "       0         0         0         0         0         0         0         0\n"
    "STEP\n");

}  // namespace korva::testing
