#include "base/output_target.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "base/failure.h"

namespace korva {

void check_output_target(const std::string& path, OutputRules rules) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return;  // missing (or unreachable: the open will say)
    if (S_ISDIR(info.st_mode)) throw Failure("cannot open file", path, std::strerror(EISDIR));
    if (rules.regular_files_only && !S_ISREG(info.st_mode)) throw Failure("not a regular file", path);
}

LockState try_lock(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        return errno == EWOULDBLOCK ? LockState::HeldElsewhere : LockState::NotSupported;
    }
    return LockState::Taken;
}

void lock_output(int fd, const std::string& path) {
    // Without locks there is nothing to hold, nothing to refuse.
    if (try_lock(fd) == LockState::HeldElsewhere) throw Failure("output is being written by another run", path);
}

}  // namespace korva
