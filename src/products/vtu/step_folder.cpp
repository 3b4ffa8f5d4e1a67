/*
 * Owns the folder of a series' step files through one descriptor, which carries the lock and
 * serves the later lookups and removals. The constructor makes or opens the folder, locks it and
 * then clears leftovers. What counts as the series' own is decided in one place,
 * for_each_own_file(), and other files in the folder are left alone.
 */
#include "products/vtu/step_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "base/failure.h"
#include "textio/output_target.h"

namespace korva {

namespace {

bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

StepFolder::StepFolder(std::string path, std::string_view file_prefix, std::string_view shown, SourceIdentity source)
    : path_(std::move(path)), file_prefix_(file_prefix), source_(source) {
    // Remembered so that release() removes only a folder this object made; one that already
    // existed is accepted and stays.
    made_ = ::mkdir(path_.c_str(), 0777) == 0;
    if (!made_ && errno != EEXIST) throw Failure("cannot open file", path_, std::strerror(errno));
    try {
        fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) throw Failure("cannot open file", path_, std::strerror(errno));
        // Locked before take_over(), which would otherwise delete the temporary collection of a
        // run still writing.
        lock_output(fd_, std::string(shown));
        take_over();
    } catch (...) {
        // The destructor does not run when a constructor throws, so the descriptor and a new
        // folder are given back here.
        release();
        throw;
    }
}

// Temporary collections left by a run that was killed go (no run is writing
// this series now); a step file that is the result file stops the run.
void StepFolder::take_over() const {
    for_each_own_file([&](const char* name, bool step_file) {
        if (step_file) {
            if (identity_at(fd_, name) == source_) {
                throw Failure("output file is the result file", path_ + "/" + name);
            }
        } else {
            ::unlinkat(fd_, name, 0);
        }
    });
}

StepFolder::~StepFolder() { release(); }

void StepFolder::release() {
    // The exchanges reset both members, so a second call does nothing.
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    // Fails, as it should, when anything is in it.
    if (std::exchange(made_, false)) ::rmdir(path_.c_str());
}

// VtuSeries::begin() calls this after publishing the empty collection, so no listed file
// disappears.
void StepFolder::remove_step_files() const {
    for_each_own_file([&](const char* name, bool step_file) {
        if (step_file) ::unlinkat(fd_, name, 0);
    });
}

// With the prefix "run_", "run_000001.vtu" leaves "000001" and matches; "run_.vtu" leaves nothing
// and does not.
bool StepFolder::is_step_file(std::string_view name) const {
    if (!name.starts_with(file_prefix_) || !name.ends_with(".vtu")) return false;
    name.remove_prefix(file_prefix_.size());
    name.remove_suffix(4);
    return all_digits(name);
}

// Visits the folder's step files and temporary collections, nothing else.
template <class Visit>
void StepFolder::for_each_own_file(const Visit& visit) const {
    // Opened anew rather than duplicated from fd_: a duplicate would share its read position, and
    // a second listing would start at the end.
    const int listing = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
    if (dir == nullptr) {
        if (listing >= 0) ::close(listing);
        throw Failure("cannot open file", path_, std::strerror(errno));
    }
    // Closes the listing also when visit throws, as take_over() does; closedir() closes the
    // descriptor too.
    struct Closer {
        DIR* dir;
        ~Closer() { ::closedir(dir); }
    } closer{dir};
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        const bool step_file = is_step_file(name);
        if (step_file || name.starts_with(kTemporaryPrefix)) visit(entry->d_name, step_file);
    }
}

}  // namespace korva
