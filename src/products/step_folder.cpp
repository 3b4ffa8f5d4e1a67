/*
 * Keeps the folder of a series for one run: it is made or opened, locked, and cleared of stale
 * temporary files before any step is written. Cleaning and removal go through one visitor that
 * recognises the series' own names, so other files in the folder are left alone. The open folder
 * descriptor carries the lock and serves the deletions, and a flag remembers whether this run made
 * the folder.
 */
#include "products/step_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "base/failure.h"
#include "base/output_target.h"

namespace korva {

namespace {

bool all_digits(std::string_view text) {
    // An empty text is no number, so PREFIX followed directly by the extension is not taken for a
    // step file.
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Step numbers of at least six digits, so the files sort in order.
std::string_view step_number(char (&room)[StepFolder::kNumberRoom], std::int64_t number) {
    // The longest 64-bit number takes 20 characters with its sign, so the 24 of kNumberRoom always
    // suffice and the error code needs no check.
    char* end = std::to_chars(room, room + StepFolder::kNumberRoom, number).ptr;
    const std::size_t digits = static_cast<std::size_t>(end - room);
    if (digits >= 6) return {room, digits};
    // Source and target can overlap, hence memmove: 42 moves to places 4 and 5, then four zeros in
    // front give 000042. 1234567 was already returned as it stands.
    std::memmove(room + 6 - digits, room, digits);
    std::memset(room, '0', 6 - digits);
    return {room, 6};
}

}  // namespace

// The 1 is for the underscore. With ".vtu" the stem may take kNameMax - 15 bytes, and anything
// longer is shortened.
std::string StepFolder::file_prefix(std::string_view stem, std::string_view extension) {
    constexpr std::size_t kMostDigits = 10;
    return shortened_name(std::string(stem), kNameMax - 1 - kMostDigits - extension.size()) + "_";
}

// Assigning and appending reuse the capacity of `into`, so a caller that reserved enough pays no
// allocation per step.
void StepFolder::name_step_file(std::int64_t number, std::string& into) const {
    char room[kNumberRoom];
    into.assign(path_);
    into += '/';
    into += file_prefix_;
    into += step_number(room, number);
    into += extension_;
}

StepFolder::StepFolder(std::string path, StepFiles files, std::string_view shown, SourceIdentity source)
    : path_(std::move(path)), file_prefix_(files.prefix), extension_(files.extension), source_(source) {
    // EEXIST also comes back when something other than a folder stands there; O_DIRECTORY below
    // then makes the open fail.
    made_ = ::mkdir(path_.c_str(), 0777) == 0;
    if (!made_ && errno != EEXIST) throw Failure("cannot open file", path_, std::strerror(errno));
    // A constructor that throws never reaches the destructor, so a folder just made has to be
    // removed here.
    try {
        folder_.reset(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder_.is_open()) throw Failure("cannot open file", path_, std::strerror(errno));
        // The lock comes before take_over(), which deletes temporary files that a running holder
        // of the lock could still be writing.
        lock_output(folder_.get(), std::string(shown));
        take_over();
    } catch (...) {
        release();
        throw;
    }
}

// Temporary files left by a run that was killed go (no run is writing
// this series now); a step file that is the result file stops the run.
void StepFolder::take_over() const {
    for_each_own_file([&](const char* name, bool step_file) {
        if (step_file) {
            if (identity_at(folder_.get(), name) == source_) {
                throw Failure("output file is the result file", path_ + "/" + name);
            }
        } else {
            ::unlinkat(folder_.get(), name, 0);
        }
    });
}

StepFolder::~StepFolder() { release(); }

void StepFolder::release() {
    // The exchange below clears made_, so a repeated call does not try to remove the folder again.
    folder_.reset();
    // Fails, as it should, when anything is in it.
    if (std::exchange(made_, false)) ::rmdir(path_.c_str());
}

void StepFolder::remove_step_files() const {
    // Temporary files stay, as they may belong to the present run.
    for_each_own_file([&](const char* name, bool step_file) {
        if (step_file) ::unlinkat(folder_.get(), name, 0);
    });
}

// With prefix "run_" and extension ".vtu", "run_000012.vtu" and "run_7.vtu" match, while
// "run_a.vtu" does not.
bool StepFolder::is_step_file(std::string_view name) const {
    if (!name.starts_with(file_prefix_) || !name.ends_with(extension_)) return false;
    name.remove_prefix(file_prefix_.size());
    name.remove_suffix(extension_.size());
    return all_digits(name);
}

// Visits the folder's step files and temporary files, nothing else.
template <class Visit>
void StepFolder::for_each_own_file(const Visit& visit) const {
    for_each_name(folder_.get(), path_, [&](const char* entry) {
        const std::string_view name(entry);
        const bool step_file = is_step_file(name);
        if (step_file || is_temporary_name(name, kTemporaryPrefix)) visit(entry, step_file);
    });
}

}  // namespace korva
