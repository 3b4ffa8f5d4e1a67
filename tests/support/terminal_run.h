// korvaconv run with one of its standard streams given by the test: a
// descriptor of its own (a file, /dev/full) or a terminal, as a user sees
// it. What goes elsewhere lands in the run's folder (.stdout, .stderr).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/run_program.h"

namespace korva::testing {

// Starts korvaconv in `dir` with standard output on `out_fd` and standard
// error into dir/.stderr; TMPDIR set when `tmpdir` is given.
pid_t start_with_output(const ScratchDir& dir, const std::vector<std::string>& args, int out_fd,
                        const char* tmpdir = nullptr);

// Waits for the run: its exit status, or -1 when a signal ended it.
int wait_for(pid_t pid);

enum class OnTerminal { Output, Error };

// Runs korvaconv in `dir` with standard output (or error) on a terminal in
// raw mode, so that its bytes arrive as written (no CR added before each
// LF); the other stream goes to dir/.stderr (or dir/.stdout). The
// terminal's bytes are returned in `out` (or `err`).
RunResult run_on_terminal(const ScratchDir& dir, const std::vector<std::string>& args,
                          OnTerminal which = OnTerminal::Output);

}  // namespace korva::testing
