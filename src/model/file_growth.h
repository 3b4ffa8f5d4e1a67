// Waiting for a file that another program appends to: the reader of a
// result file still being written sleeps here between looks at its size.
//
// A following waits on a FollowSource, which also tells the time: the real
// one is FileGrowth; a test hands the reader one of its own, which appends
// to the file and moves its clock on at each wait, so that nothing sleeps.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "base/descriptor.h"

namespace korva {

class FollowSource {
public:
    // What a wait ends on: the file `name` names now being written, or a
    // file given that name in its folder (created, or moved or renamed
    // there), for a file that does not exist yet.
    enum class Watch : std::uint8_t { Growth, Arrival };

    virtual ~FollowSource() = default;
    // The time the idle time is counted in.
    virtual std::chrono::steady_clock::time_point now() const = 0;
    // What the waits from now on end on (in place of what was watched).
    virtual void watch(const std::string& name, Watch what) = 0;
    // Returns once the file may have changed, or after `slice`, whichever
    // comes first.
    virtual void wait(std::chrono::milliseconds slice) = 0;
};

// Blocks on inotify where the kernel reports the writes; where it cannot
// watch the file (no inotify, or too many watches), or where its reports
// may never come (a network file system sees no writes made on another
// machine), every wait also ends after a fixed slice, so the caller looks
// again at least that often. Nothing spins: a wait with nothing written
// sleeps the whole slice.
class FileGrowth final : public FollowSource {
public:
    // Set in the environment (to anything), kTimedLooksVariable makes each
    // wait sleep its slice, as on a file system that inotify cannot watch.
    FileGrowth();

    std::chrono::steady_clock::time_point now() const override { return std::chrono::steady_clock::now(); }
    // When inotify refuses (a folder that does not exist either), each wait
    // sleeps its slice.
    void watch(const std::string& name, Watch what) override;
    // Earlier on a signal too.
    void wait(std::chrono::milliseconds slice) override;

private:
    bool timed_only_;
    Descriptor watch_;  // the inotify instance; none: timed looks only
};

// The tests follow a file as on a file system that inotify cannot watch.
inline constexpr const char* kTimedLooksVariable = "KORVACONV_FOLLOW_TIMED";

}  // namespace korva
