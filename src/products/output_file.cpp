/*
 * Moves whole buffers to and from one descriptor, the loops here carrying on after a short
 * transfer or a signal until no byte is left. The plain writes go on from the file's current
 * position, while write_at and read_at take an offset and leave that position alone. A failing
 * call is thrown as a Failure that names the file.
 */
#include "products/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "base/failure.h"
#include "base/write_all.h"

namespace korva {

namespace {

// Takes the reason from errno, so nothing that could change errno may run between the failed call
// and this one.
[[noreturn]] void write_failure(std::string_view name) {
    throw Failure("error during write", name, std::strerror(errno));
}

}  // namespace

OutputFile OutputFile::create_new(const std::string& path) {
    // O_EXCL makes an existing name fail instead of being overwritten, and O_RDWR lets read_at
    // read back what was written.
    Descriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.is_open()) throw Failure("cannot open file", path, std::strerror(errno));
    return OutputFile(std::move(fd), path);
}

void OutputFile::write(const char* data, std::size_t size) const {
    while (size > 0) {
        const ssize_t n = ::write(fd_.get(), data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            write_failure(name_);
        }
        // A short write is no error: if 60 of 100 bytes are taken, the next round offers the last
        // 40.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void OutputFile::write(std::span<iovec> pieces) const {
    // The error number comes back as the result, so it is used here in place of errno.
    if (const int error = write_all(fd_.get(), pieces); error != 0) {
        throw Failure("error during write", name_, std::strerror(error));
    }
}

void OutputFile::write_at(std::string_view bytes, std::size_t offset) const {
    const char* data = bytes.data();
    for (std::size_t size = bytes.size(); size > 0;) {
        const ssize_t n = ::pwrite(fd_.get(), data, size, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            write_failure(name_);
        }
        data += n;
        offset += static_cast<std::size_t>(n);
        size -= static_cast<std::size_t>(n);
    }
}

void OutputFile::read_at(char* into, std::size_t size, std::size_t offset) const {
    while (size > 0) {
        const ssize_t n = ::pread(fd_.get(), into, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) write_failure(name_);
        // The file holds what this program wrote; coming up short means it
        // was changed behind our back, and a copy would be wrong.
        if (n == 0) throw Failure("error during write", name_, "file changed while being written");
        into += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::size_t>(n);
    }
}

void OutputFile::close() {
    // Released first: Linux has let the descriptor go whatever close says.
    const int fd = fd_.release();
    // After the release the destructor has nothing to close, so a number already reused by another
    // open is not closed by mistake.
    if (fd >= 0 && ::close(fd) != 0) write_failure(name_);
}

bool is_source(const std::string& path, SourceIdentity source) { return identity_of_path(path) == source; }

}  // namespace korva
