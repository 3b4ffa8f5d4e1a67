// Which file an open descriptor or a name refers to, by device and inode, so
// that no second name for a file (a hard link, a path through another
// folder, a rename between a check and an open) passes for another file.
// The one way outputs are told apart from the result file being read.
#pragma once

#include <optional>
#include <string>

namespace korva {

struct FileIdentity {
    unsigned long device = 0;
    unsigned long inode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Of an open descriptor; nullopt when it cannot be asked.
std::optional<FileIdentity> identity_of(int fd);
// Of the file `name` names in the folder `folder_fd` (AT_FDCWD: the current
// folder), a symbolic link itself rather than what it names; nullopt when
// there is no such file.
std::optional<FileIdentity> identity_at(int folder_fd, const std::string& name);
// Of what `path` names, a link followed.
std::optional<FileIdentity> identity_of_path(const std::string& path);

}  // namespace korva
