#include "products/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "base/failure.h"
#include "base/output_target.h"
#include "products/output_names.h"

namespace korva {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMark = ".korvaconv-";
// Fresh temporary names tried while another run starting beside this one
// holds the one just made (it lets go at once).
constexpr int kMostTries = 8;

[[noreturn]] void refuse(const std::string& path) { throw Failure("output is being written by another run", path); }

// FNV-1a: the same for a name in every build and every run.
std::uint64_t name_hash(std::string_view name) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

// ".NAME.korvaconv-", or for a long NAME ".START~HASH.korvaconv-": the
// unique tail still fits a folder.
std::string temporary_prefix(const std::string& name) {
    const std::size_t room = kNameMax - 1 - kMark.size() - kUniqueTail.size();
    std::string prefix(1, '.');
    if (name.size() <= room) {
        prefix += name;
    } else {
        char hash[18];
        std::snprintf(hash, sizeof hash, "~%016llx", static_cast<unsigned long long>(name_hash(name)));
        prefix += shortened_name(name, room - 17);
        prefix += hash;
    }
    prefix += kMark;
    return prefix;
}

// A file of a unique name from `name_template` (its unique tail replaced in
// place), created exclusively, readable as an ordinary new file would be:
// mkostemp makes it private, and it becomes an output others read.
OutputFile temporary_file(std::string& name_template, std::string_view shown) {
    Descriptor fd(::mkostemp(name_template.data(), O_CLOEXEC));
    if (!fd.is_open()) throw Failure("cannot open file", shown, std::strerror(errno));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd.get(), 0666 & ~mask) != 0) {
        const int error = errno;
        ::unlink(name_template.c_str());
        throw Failure("error during write", shown, std::strerror(error));
    }
    return OutputFile(std::move(fd), shown);
}

bool cannot_exchange(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

std::string folder_of(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

// A temporary file of the output that no running run holds: its name in
// the folder, open and locked by this run until it is removed.
struct LeftBehind {
    std::string name;
    Descriptor file;
};

// The regular file `name` in `folder`, open for a lock (never a link, never
// waiting on a FIFO).
Descriptor open_for_lock(int folder, const char* name) {
    Descriptor file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!file.is_open() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return Descriptor();
    return file;
}

// The temporary files of the output but `own`, each locked by this run;
// refuses when another run holds one.
std::vector<LeftBehind> left_behind(int folder, std::string_view prefix, std::string_view own, const std::string& path) {
    std::vector<LeftBehind> found;
    for_each_name(folder, path, [&](const char* entry) {
        const std::string_view name(entry);
        if (name == own || !is_temporary_name(name, prefix)) return;
        Descriptor file = open_for_lock(folder, entry);
        if (!file.is_open()) return;
        const LockState lock = try_lock(file.get());
        if (lock == LockState::HeldElsewhere) refuse(path);
        // Without locks no run can be told from a killed one: kept.
        if (lock == LockState::Taken) found.push_back({std::string(name), std::move(file)});
    });
    return found;
}

// Refuses when another run holds the version in place. A run that renames
// a new version in between is seen on the next look.
void check_version_in_place(const std::string& path) {
    for (int k = 0; k < kMostTries; ++k) {
        const Descriptor file = open_for_lock(AT_FDCWD, path.c_str());
        if (!file.is_open()) return;  // none, or none this run could lock either
        const LockState lock = try_lock(file.get());
        if (lock == LockState::HeldElsewhere) refuse(path);
        if (lock == LockState::NotSupported || identity_of(file.get()) == identity_of_path(path)) return;
    }
    refuse(path);
}

}  // namespace

std::string checked_output(std::string_view output, SourceIdentity source) {
    std::string path = link_target(output).string();
    if (path.find_first_not_of(' ') == std::string::npos) throw Failure("file name missing or blank", path);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        throw Failure("cannot open file", path, std::strerror(ELOOP));  // links without end
    }
    check_output_target(path, OutputRules{.regular_files_only = true});
    if (fs::path(path).filename().empty()) throw Failure("cannot open file", path, std::strerror(EISDIR));
    if (is_source(path, source)) throw Failure("output file is the result file", path);
    return path;
}

ReplacedFile::ReplacedFile(std::string_view output, SourceIdentity source)
    : path_(checked_output(output, source)), lone_(true) {
    const fs::path path(path_);
    template_ = (path.parent_path() / temporary_prefix(path.filename().string())).string();
    template_ += kUniqueTail;
    create_temporary();
    fresh_ = true;
    try {
        lock_against_other_runs();
    } catch (...) {
        remove_temporary();
        throw;
    }
}

ReplacedFile::ReplacedFile(std::string path, std::string temporary_template)
    : path_(std::move(path)), template_(std::move(temporary_template)) {}

ReplacedFile::~ReplacedFile() { remove_temporary(); }

OutputFile& ReplacedFile::begin() {
    if (!std::exchange(fresh_, false)) {
        remove_temporary();
        create_temporary();
    }
    return file_;
}

void ReplacedFile::commit() {
    if (temporary_.empty()) return;
    // The lock belongs to the open file, which the copy keeps open.
    Descriptor lock(lone_ ? ::dup(file_.descriptor()) : -1);
    if (lone_ && !lock.is_open()) throw Failure("cannot open file", path_, std::strerror(errno));
    file_.close();
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) throw Failure("error during write", path_, std::strerror(errno));
    temporary_.clear();
    if (lone_) published_ = std::move(lock);
}

void ReplacedFile::put_in_place() {
    if (in_place_.is_open()) {
        if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path_.c_str(), RENAME_EXCHANGE) == 0) {
            std::swap(in_place_, file_);
            std::swap(in_place_identity_, temporary_identity_);
            return;
        }
        if (!cannot_exchange(errno)) throw Failure("error during write", path_, std::strerror(errno));
    }
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) throw Failure("error during write", path_, std::strerror(errno));
    temporary_.clear();
    in_place_ = std::move(file_);
    in_place_identity_ = std::exchange(temporary_identity_, std::nullopt);
}

void ReplacedFile::close_in_place() { in_place_.close(); }

// A lone output's temporary file is locked before it is of use; should
// another run just starting hold it for a moment, a fresh one is made.
void ReplacedFile::create_temporary() {
    for (int k = 0; k < kMostTries; ++k) {
        temporary_ = template_;
        file_ = temporary_file(temporary_, path_);
        temporary_identity_ = identity_of(file_.descriptor());
        if (!lone_ || try_lock(file_.descriptor()) != LockState::HeldElsewhere) return;
        remove_temporary();
    }
    refuse(path_);
}

// Never a file that took the name after this run's was removed.
void ReplacedFile::discard() {
    fresh_ = false;
    remove_temporary();
}

void ReplacedFile::remove_temporary() {
    if (temporary_.empty()) return;
    if (identity_at(AT_FDCWD, temporary_) == temporary_identity_) ::unlink(temporary_.c_str());
    file_ = OutputFile();
    temporary_.clear();
}

// Run after this run's first temporary file is locked, so that of two runs
// starting together the second to lock sees the first.
void ReplacedFile::lock_against_other_runs() {
    const std::string folder_path = folder_of(path_);
    const Descriptor folder(::open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.is_open()) throw Failure("cannot open file", path_, std::strerror(errno));
    const std::string own = fs::path(temporary_).filename().string();
    const std::string prefix = own.substr(0, own.size() - kUniqueTail.size());
    std::vector<LeftBehind> left = left_behind(folder.get(), prefix, own, path_);
    check_version_in_place(path_);
    // Another run starting beside this one removed this run's file: that
    // run writes the output.
    if (identity_at(AT_FDCWD, temporary_) != temporary_identity_) refuse(path_);
    for (const LeftBehind& file : left) {
        if (identity_at(folder.get(), file.name) == identity_of(file.file.get())) ::unlinkat(folder.get(), file.name.c_str(), 0);
    }
}

}  // namespace korva
