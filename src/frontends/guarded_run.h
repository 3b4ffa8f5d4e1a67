// Runs a front end so that whatever ends it early is reported as one line on
// standard error with exit status 2: a Failure (bad input, a file that cannot
// be opened or written) with its own text, anything else (memory exhausted,
// a fault of the program) as an internal error. Never a silent end.
#pragma once

#include <functional>

namespace korva {

// `error_fd` receives the report line (standard error in the program).
int run_guarded(const std::function<int()>& front_end, int error_fd = 2);

}  // namespace korva
