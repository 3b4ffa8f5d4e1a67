// korvaconv started as a child process that a test acts on while it runs:
// waits for its output to appear, signals it, starts a second run beside it.
// The file-system fault shim (io_fault_shim.c) can be loaded into it to make
// a write or a close fail, or to hold a write until the test releases it, so
// that the test knows where the run stands without timing anything.
//
// Every wait is bounded: a run that does not end in time is killed and
// reported as a test failure.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace korva::testing {

// The environment entries ("NAME=value") that load the fault shim into
// korvaconv with `settings` (e.g. "KORVA_TEST_FAIL_CLOSE=*/c.plt"); they
// also let a sanitizer build accept a library loaded before its runtime.
std::vector<std::string> with_fault_shim(std::vector<std::string> settings);

// Writes to paths matching `pattern` wait, from the one after the first
// `free_writes` of them, until release() (or the destructor) is called.
class WriteHold {
public:
    WriteHold(std::string pattern, int free_writes);
    ~WriteHold();
    WriteHold(const WriteHold&) = delete;
    WriteHold& operator=(const WriteHold&) = delete;

    std::vector<std::string> environment() const;
    void release() const;
    // Whether a write of the run has begun to wait.
    bool holding() const;

private:
    ScratchDir gate_;  // apart from the run's folder, which tests list
    std::string pattern_;
    int free_writes_;
};

class ChildRun {
public:
    // Starts korvaconv with `args` in `dir`, with `environment` added to the
    // test's own; standard input is empty, the outputs are kept apart from `dir`.
    ChildRun(const std::filesystem::path& dir, const std::vector<std::string>& args,
             const std::vector<std::string>& environment = {});
    ~ChildRun();  // a run still going is killed
    ChildRun(const ChildRun&) = delete;
    ChildRun& operator=(const ChildRun&) = delete;

    void send(int signal) const;
    // The process, for what /proc tells of it while it runs.
    pid_t pid() const { return pid_; }
    // Waits for the end (at most a minute): status -1 when a signal ended it.
    RunResult finish();
    // The signal that ended the run, 0 when it exited; valid after finish().
    int ended_by_signal() const { return ended_by_signal_; }

private:
    ScratchDir logs_;
    pid_t pid_ = -1;
    int ended_by_signal_ = 0;
};

// A whole run, waited for.
RunResult run_child(const std::filesystem::path& dir, const std::vector<std::string>& args,
                    const std::vector<std::string>& environment = {});

// Polls `holds` until it is true (every 2 ms, for at most 30 s); false when
// it never was.
bool eventually(const std::function<bool()>& holds);

}  // namespace korva::testing
