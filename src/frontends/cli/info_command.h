// `korvaconv info RESULT [--json]`: what a result file holds, read once,
// converting nothing.
#pragma once

#include <string>

namespace korva::cli {

// Returns the exit status: 0 for a file that ends exactly after a group, 4
// for one that ends inside a step group. Throws Failure when the mesh part
// cannot be read.
int run_info(const std::string& result, bool json);

}  // namespace korva::cli
