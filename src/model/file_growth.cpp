#include "model/file_growth.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>

namespace korva {

FileGrowth::FileGrowth() : timed_only_(std::getenv(kTimedLooksVariable) != nullptr) {}

void FileGrowth::watch(const std::string& name, Watch what) {
    watch_ = Descriptor();
    if (timed_only_) return;
    Descriptor watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!watch.is_open()) return;
    // A write, a cut, or the name given to another file: each ends a wait.
    constexpr std::uint32_t growth = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
    // Any name appearing in the folder ends a wait; the caller looks for its own.
    constexpr std::uint32_t arrival = IN_CREATE | IN_MOVED_TO;
    const bool arriving = what == Watch::Arrival;
    const std::string folder = std::filesystem::path(name).parent_path().string();
    const std::string watched = !arriving ? name : folder.empty() ? "." : folder;
    if (::inotify_add_watch(watch.get(), watched.c_str(), arriving ? arrival : growth) < 0) return;
    watch_ = std::move(watch);
}

void FileGrowth::wait(std::chrono::milliseconds slice) {
    const int timeout = static_cast<int>(slice.count());
    if (!watch_.is_open()) {
        ::poll(nullptr, 0, timeout);
        return;
    }
    pollfd look{watch_.get(), POLLIN, 0};
    if (::poll(&look, 1, timeout) <= 0) return;
    // The events say only that something happened; the caller looks at the
    // file itself. Drained, so that the next wait blocks again.
    alignas(inotify_event) std::array<char, 4096> events{};
    while (::read(watch_.get(), events.data(), events.size()) > 0) {
    }
}

}  // namespace korva
