// SIGINT and SIGTERM during a command-line conversion: the run stops at the
// next step boundary, so that every product holds only complete steps, then
// reports and exits with 128 + the signal's number. A second signal ends the
// program at once (the default action is restored by the first).
#pragma once

#include <csignal>

namespace korva::cli {

// Installs the handlers; the flag holds the number of the signal received
// (0 while none).
const volatile std::sig_atomic_t& catch_interruptions();

}  // namespace korva::cli
