#include "products/vtu/pvd_index.h"

#include <algorithm>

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

}  // namespace

PvdIndex::PvdIndex(std::string path, std::string temporary_template, std::size_t entry_room)
    : file_(std::move(path), std::move(temporary_template)), copy_buffer_(std::make_unique<char[]>(kCopyBytes)) {
    previous_entry_.reserve(entry_room);
    staging_.reserve(2 * entry_room + kFooter.size());
}

void PvdIndex::publish(std::string_view entry) {
    staging_.clear();
    OutputFile* spare = file_.in_hand();
    if (spare != nullptr) {
        staging_ = previous_entry_;
    } else {
        spare = &start_spare();
    }
    staging_ += entry;
    staging_ += kFooter;
    // Never shorter than the spare's old text: it only gains entries.
    spare->write_at(staging_, spare_listed_);
    spare_listed_ += staging_.size() - kFooter.size();
    file_.put_in_place();
    std::swap(listed_, spare_listed_);
    previous_entry_ = entry;
}

// A fresh spare: the header alone, or a copy of the published entries.
OutputFile& PvdIndex::start_spare() {
    OutputFile& spare = file_.begin();
    const OutputFile& published = file_.in_place();
    if (!published.is_open()) {
        spare.write(kHeader);
        spare_listed_ = kHeader.size();
        return spare;
    }
    for (std::size_t done = 0; done < listed_;) {
        const std::size_t chunk = std::min(kCopyBytes, listed_ - done);
        published.read_at(copy_buffer_.get(), chunk, done);
        spare.write_at({copy_buffer_.get(), chunk}, done);
        done += chunk;
    }
    spare_listed_ = listed_;
    return spare;
}

void PvdIndex::close() {
    // A spare left behind would only take room; the collection is complete.
    file_.discard();
    file_.close_in_place();
}

}  // namespace korva
