#include "products/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/failure.h"
#include "base/write_all.h"

namespace korva {

namespace {

[[noreturn]] void write_failure(std::string_view name) {
    throw Failure("error during write", name, std::strerror(errno));
}

}  // namespace

OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), name_(other.name_) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        name_ = other.name_;
    }
    return *this;
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
}

OutputFile OutputFile::create_new(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) throw Failure("cannot open file", path, std::strerror(errno));
    return OutputFile(fd, path);
}

OutputFile OutputFile::create_temporary(std::string& name_template, std::string_view shown) {
    const int fd = ::mkostemp(name_template.data(), O_CLOEXEC);
    if (fd < 0) throw Failure("cannot open file", shown, std::strerror(errno));
    OutputFile file(fd, shown);
    // mkostemp makes the file private; it becomes the collection, which
    // others read.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) write_failure(shown);
    return file;
}

void OutputFile::write(const char* data, std::size_t size) const {
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            write_failure(name_);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void OutputFile::write(std::span<iovec> pieces) const {
    if (const int error = write_all(fd_, pieces); error != 0) {
        throw Failure("error during write", name_, std::strerror(error));
    }
}

void OutputFile::write_at(std::string_view bytes, std::size_t offset) const {
    const char* data = bytes.data();
    for (std::size_t size = bytes.size(); size > 0;) {
        const ssize_t n = ::pwrite(fd_, data, size, static_cast<off_t>(offset));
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
        const ssize_t n = ::pread(fd_, into, size, static_cast<off_t>(offset));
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
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && ::close(fd) != 0) write_failure(name_);
}

bool is_source(const std::string& path, SourceIdentity source) { return identity_of_path(path) == source; }

}  // namespace korva
