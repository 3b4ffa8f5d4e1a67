// A memory file that each fuzz run fills afresh and rewinds, read by the
// converter's LineReader like the console or WORK.LST.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>

namespace korva::fuzz {

inline int make_memory_file(const char* name) {
    const int fd = ::memfd_create(name, MFD_CLOEXEC);
    if (fd < 0) std::abort();
    return fd;
}

inline void write_whole(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0) std::abort();
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

// The file holds exactly these bytes, to be read from the start.
inline void refill(int fd, const void* data, std::size_t size) {
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) std::abort();
    write_whole(fd, data, size);
    if (::lseek(fd, 0, SEEK_SET) != 0) std::abort();
}

}  // namespace korva::fuzz
