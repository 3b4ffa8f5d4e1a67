#include "products/vtu/pvd_index.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/failure.h"

namespace korva {

namespace {

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\"?>\n"
    "<VTKFile type=\"Collection\" version=\"1.0\" byte_order=\"LittleEndian\">\n"
    "  <Collection>\n";
constexpr std::string_view kFooter =
    "  </Collection>\n"
    "</VTKFile>\n";
constexpr std::size_t kCopyBytes = 64 * 1024;

bool cannot_swap(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

}  // namespace

PvdIndex::PvdIndex(std::string path, std::string temporary_template, SourceIdentity source, std::size_t entry_room)
    : path_(std::move(path)),
      temporary_template_(std::move(temporary_template)),
      source_(source),
      copy_buffer_(std::make_unique<char[]>(kCopyBytes)) {
    if (path_.empty()) throw Failure("file name missing or blank", path_);
    if (is_source(path_, source_)) throw Failure("output file is the result file", path_);
    previous_entry_.reserve(entry_room);
    staging_.reserve(2 * entry_room + kFooter.size());
    temp_path_.reserve(temporary_template_.size());
}

PvdIndex::~PvdIndex() { remove_spare(); }

void PvdIndex::remove_spare() {
    if (!spare_.is_open()) return;
    spare_ = OutputFile();
    ::unlink(temp_path_.c_str());
}

void PvdIndex::publish(std::string_view entry) {
    staging_.clear();
    if (spare_.is_open()) {
        staging_ = previous_entry_;
    } else {
        start_spare();
    }
    staging_ += entry;
    staging_ += kFooter;
    // Never shorter than the spare's old text: it only gains entries.
    spare_.write_at(staging_, spare_listed_);
    spare_listed_ += staging_.size() - kFooter.size();
    swap_in();
    previous_entry_ = entry;
}

// A fresh spare: the header alone, or a copy of the published entries.
void PvdIndex::start_spare() {
    temp_path_ = temporary_template_;
    spare_ = OutputFile::create_temporary(temp_path_, path_);
    if (!published_.is_open()) {
        spare_.write(kHeader);
        spare_listed_ = kHeader.size();
        return;
    }
    for (std::size_t done = 0; done < listed_;) {
        const std::size_t chunk = std::min(kCopyBytes, listed_ - done);
        published_.read_at(copy_buffer_.get(), chunk, done);
        spare_.write_at({copy_buffer_.get(), chunk}, done);
        done += chunk;
    }
    spare_listed_ = listed_;
}

void PvdIndex::swap_in() {
    if (published_.is_open()) {
        if (::renameat2(AT_FDCWD, temp_path_.c_str(), AT_FDCWD, path_.c_str(), RENAME_EXCHANGE) == 0) {
            std::swap(published_, spare_);
            std::swap(listed_, spare_listed_);
            return;
        }
        if (!cannot_swap(errno)) throw Failure("error during write", path_, std::strerror(errno));
    }
    // The first version, or no swapping here: replace, and start a new spare next time.
    if (std::rename(temp_path_.c_str(), path_.c_str()) != 0) {
        throw Failure("error during write", path_, std::strerror(errno));
    }
    published_ = std::move(spare_);
    spare_ = OutputFile();
    std::swap(listed_, spare_listed_);
}

void PvdIndex::close() {
    // A spare left behind would only take room; the collection is complete.
    remove_spare();
    published_.close();
}

}  // namespace korva
