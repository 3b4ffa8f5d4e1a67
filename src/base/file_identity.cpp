/*
 * Asks the system for a file's device and inode, through a descriptor, a name in a folder or a
 * path, and turns a failed call into nullopt rather than a Failure.
 */
#include "base/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace korva {

namespace {

FileIdentity of(const struct stat& info) {
    return {static_cast<unsigned long>(info.st_dev), static_cast<unsigned long>(info.st_ino)};
}

}  // namespace

std::optional<FileIdentity> identity_of(int fd) {
    struct stat info {};
    // A Descriptor that holds none gives -1, which ends here.
    if (fd < 0 || ::fstat(fd, &info) != 0) return std::nullopt;
    return of(info);
}

std::optional<FileIdentity> identity_at(int folder_fd, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return of(info);
}

std::optional<FileIdentity> identity_of_path(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return of(info);
}

}  // namespace korva
