#include "products/vtu/pvd_index.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "textio/failure.h"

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

PvdIndex::PvdIndex(std::string path, SourceIdentity source)
    : path_(std::move(path)),
      temp_path_(path_ + ".tmp"),
      source_(source),
      copy_buffer_(std::make_unique<char[]>(kCopyBytes)) {
    if (path_.empty()) throw Failure("file name missing or blank", path_);
    if (is_source(path_, source_)) throw Failure("output file is the result file", path_);
}

void PvdIndex::publish(std::string_view entry) {
    OutputFile next = OutputFile::replace(temp_path_, source_);
    if (listed_bytes_ == 0) {
        next.write(kHeader);
        listed_bytes_ = kHeader.size();
    } else {
        copy_entries(next);
    }
    next.write(entry);
    next.write(kFooter);
    if (std::rename(temp_path_.c_str(), path_.c_str()) != 0) {
        throw Failure("error during write", path_, std::strerror(errno));
    }
    listed_bytes_ += entry.size();
    current_ = std::move(next);
}

void PvdIndex::copy_entries(const OutputFile& into) const {
    for (std::size_t done = 0; done < listed_bytes_;) {
        const std::size_t chunk = std::min(kCopyBytes, listed_bytes_ - done);
        current_.read_at(copy_buffer_.get(), chunk, done);
        into.write(copy_buffer_.get(), chunk);
        done += chunk;
    }
}

}  // namespace korva
