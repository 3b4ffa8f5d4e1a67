// `korvaconv info RESULT [--json]`: what a result file holds, read once,
// converting nothing. No list of steps is kept: the JSON list is written as
// the steps are read; the text list, which follows a summary of the whole
// file, waits in a temporary file once it outgrows one chunk of memory.
#pragma once

#include <string>

namespace korva::cli {

// Returns the exit status: 0 for a file that ends exactly after a group, 4
// for one that ends inside a step group or with stray bytes after the last.
// Throws Failure when the mesh part cannot be read (before anything is
// written) or when the output cannot be written.
int run_info(const std::string& result, bool json);

}  // namespace korva::cli
