#include "base/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace korva {

int write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

namespace {

// Drops the `done` bytes a short write sent from the front of `pieces`.
std::span<iovec> after(std::span<iovec> pieces, std::size_t done) {
    while (!pieces.empty() && done >= pieces.front().iov_len) {
        done -= pieces.front().iov_len;
        pieces = pieces.subspan(1);
    }
    if (!pieces.empty()) {
        pieces.front().iov_base = static_cast<char*>(pieces.front().iov_base) + done;
        pieces.front().iov_len -= done;
    }
    return pieces;
}

}  // namespace

int write_all(int fd, std::span<iovec> pieces) {
    pieces = after(pieces, 0);  // empty pieces in front send nothing
    while (!pieces.empty()) {
        // IOV_MAX is far above the few pieces a stream gathers.
        const ssize_t n = ::writev(fd, pieces.data(), static_cast<int>(pieces.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        pieces = after(pieces, static_cast<std::size_t>(n));
    }
    return 0;
}

}  // namespace korva
