// What may stand at an output's name before a run writes there, and the
// lock that keeps a second run off an output while the first writes it.
#pragma once

#include <string>

namespace korva {

struct OutputRules {
    // Refuse an existing output that is not a regular file (a device, a
    // FIFO, a socket): a run replaces or cuts files, never special ones.
    bool regular_files_only = false;
    // An output holds this run's records and nothing else: one that
    // receives no record is emptied at close (never left with an earlier
    // run's), and one this run created is removed again when the run fails
    // before writing to it.
    bool only_this_run = false;
};

// Throws Failure when `path` names an existing folder, or (with
// `regular_files_only`) anything else that is not a regular file. A symbolic
// link is judged by what it names; a missing output is fine.
void check_output_target(const std::string& path, OutputRules rules);

// What an attempt to lock an open file found.
enum class LockState {
    Taken,          // this run holds it now, until the file is closed
    HeldElsewhere,  // another run holds it
    NotSupported,   // a file system without locks: nothing to hold
};

// Tries once for an exclusive advisory lock on the open file or folder `fd`,
// without waiting.
LockState try_lock(int fd);

// Takes an exclusive advisory lock on the open file or folder `fd`, held
// until it is closed; throws Failure naming `path` when another run holds it.
void lock_output(int fd, const std::string& path);

}  // namespace korva
