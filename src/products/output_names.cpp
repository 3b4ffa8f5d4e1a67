/*
 * Tests, shortens and resolves the names of output files, and lists the entries of a folder. The
 * functions share no state, and only the last two touch the file system.
 */
#include "products/output_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/failure.h"

namespace korva {

namespace fs = std::filesystem;

bool is_temporary_name(std::string_view name, std::string_view prefix) {
    // Once the sizes agree, exactly six characters remain for the loop to check.
    if (!name.starts_with(prefix) || name.size() != prefix.size() + kUniqueTail.size()) return false;
    for (const char c : name.substr(prefix.size())) {
        const bool letter_or_digit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter_or_digit) return false;
    }
    return true;
}

std::string shortened_name(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // text[end] is the first byte cut off; while it continues a character, the cut moves back to
    // that character's start. With limit 4, "abcé" (5 bytes) becomes "abc".
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

fs::path link_target(std::string_view output) {
    constexpr int kMostLinks = 40;
    fs::path path(output);
    for (int k = 0; k < kMostLinks; ++k) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error) return path;
        // A relative target counts from the link's own folder: a/b leading to c gives a/c.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

void for_each_name(int folder, const std::string& shown, const std::function<void(const char* name)>& visit) {
    // Opening "." gives the listing its own descriptor and read position, so closedir leaves the
    // caller's folder open.
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
    if (dir == nullptr) {
        if (listing >= 0) ::close(listing);
        throw Failure("cannot open file", shown, std::strerror(errno));
    }
    // Closes the listing also when visit throws.
    struct Closer {
        DIR* dir;
        ~Closer() { ::closedir(dir); }
    } closer{dir};
    while (const dirent* entry = ::readdir(dir)) visit(entry->d_name);
}

}  // namespace korva
