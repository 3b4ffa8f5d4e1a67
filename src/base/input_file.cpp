/*
 * Opens a file for reading and judges its type through the open descriptor rather than the path,
 * so a name that changes meanwhile cannot put another file in its place.
 */
#include "base/input_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "base/failure.h"

namespace korva {

InputFile open_input_file(const std::string& path, const char* folder_failure) {
    InputFile file{Descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)), {}};
    if (!file.fd.is_open()) {
        // Kept at once, since later calls may overwrite errno.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) throw Failure("file not found", path);
        throw Failure("cannot open file", path, std::strerror(error));
    }
    if (::fstat(file.fd.get(), &file.info) != 0) throw Failure("error during read", path, std::strerror(errno));
    // A folder opens read-only without error, so it is caught here.
    if (S_ISDIR(file.info.st_mode)) throw Failure(folder_failure, path, std::strerror(EISDIR));
    if (!S_ISREG(file.info.st_mode)) throw Failure("not a regular file", path);
    ::fcntl(file.fd.get(), F_SETFL, ::fcntl(file.fd.get(), F_GETFL) & ~O_NONBLOCK);
    return file;
}

}  // namespace korva
