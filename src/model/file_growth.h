// Waiting for a file that another program appends to: the reader of a
// result file still being written sleeps here between looks at its size.
//
// Blocks on inotify where the kernel reports the writes; where it cannot
// watch the file (no inotify, or too many watches), or where its reports
// may never come (a network file system sees no writes made on another
// machine), every wait also ends after a fixed slice, so the caller looks
// again at least that often. Nothing spins: a wait with nothing written
// sleeps the whole slice.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "base/descriptor.h"

namespace korva {

class FileGrowth {
public:
    // What a wait ends on: the file `name` names now being written, or a
    // file given that name in its folder (created, or moved or renamed
    // there), for a file that does not exist yet.
    enum class Watch : std::uint8_t { Growth, Arrival };

    // With `timed_only`, or when inotify refuses (a folder that does not
    // exist either), each wait sleeps its slice.
    FileGrowth(const std::string& name, bool timed_only, Watch watch = Watch::Growth);

    // Returns once the file may have changed, or after `slice`, whichever
    // comes first (earlier on a signal).
    void wait(std::chrono::milliseconds slice);

    bool watches() const { return watch_.is_open(); }

private:
    Descriptor watch_;  // the inotify instance; none: timed looks only
};

// Set in the environment (to anything), the waits use timed looks only:
// the tests follow a file as on a file system that inotify cannot watch.
inline constexpr const char* kTimedLooksVariable = "KORVACONV_FOLLOW_TIMED";

}  // namespace korva
