// The private folder every run works in, so that the products land there
// and libFuzzer's own relative paths (corpus, findings) stay valid between
// runs. It is emptied whole after each run: the products may leave files
// and folders whose names the fuzzer does not know (temporary files of the
// VTK series), and any of them would change the next run.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace korva::fuzz {

class ScratchFolder {
public:
    // Below /dev/shm where there is one: the runs create and remove files
    // thousands of times a second, which a disk-backed /tmp makes slower.
    ScratchFolder() {
        std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        pattern += "/korva-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        home_fd_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (home_fd_ < 0) std::abort();
    }

    const std::filesystem::path& path() const { return path_; }

    void enter() const {
        if (::chdir(path_.c_str()) != 0) std::abort();
    }
    void leave() const {
        if (::fchdir(home_fd_) != 0) std::abort();
    }
    void empty() const {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) std::filesystem::remove_all(entry.path());
    }
    void remove() const { std::filesystem::remove_all(path_); }

private:
    std::filesystem::path path_;
    int home_fd_ = -1;
};

// One run inside the folder: entered now, emptied and left at scope end,
// also when the run ends in a korva::Failure.
class InScratch {
public:
    explicit InScratch(const ScratchFolder& folder) : folder_(folder) { folder_.enter(); }
    ~InScratch() {
        folder_.leave();
        folder_.empty();
    }
    InScratch(const InScratch&) = delete;
    InScratch& operator=(const InScratch&) = delete;

private:
    const ScratchFolder& folder_;
};

}  // namespace korva::fuzz
