// The files written whole with write(2) from buffers their product owns, not
// through TextStream: a step file is one block of binary bytes, and a file
// replaced by rename (a ReplacedFile) is never cut.
#pragma once

#include <sys/uio.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/descriptor.h"
#include "products/source_identity.h"

namespace korva {

// An open output file, closed on destruction (close() to see it fail).
class OutputFile {
public:
    OutputFile() = default;
    // Takes over the open file `fd`; failures name `name`, which must
    // outlive the file.
    OutputFile(Descriptor fd, std::string_view name) : fd_(std::move(fd)), name_(name) {}

    // Creates `path`, which must not exist (a link standing there is not
    // followed). `path` is not copied (no step allocates): it must outlive
    // the file.
    static OutputFile create_new(const std::string& path);

    void write(const char* data, std::size_t size) const;
    void write(std::string_view text) const { write(text.data(), text.size()); }
    // The pieces in order, in as few system calls as the file takes (the
    // entries of `pieces` are used up).
    void write(std::span<iovec> pieces) const;
    void write_at(std::string_view bytes, std::size_t offset) const;
    // Reads `size` bytes at `offset` (the file's own earlier contents).
    void read_at(char* into, std::size_t size, std::size_t offset) const;
    // Closes now, so that a failing close is reported as a write failure.
    void close();

    std::string_view name() const { return name_; }
    bool is_open() const { return fd_.is_open(); }
    // For a lock on the file (see ReplacedFile), which the descriptor holds.
    int descriptor() const { return fd_.get(); }

private:
    Descriptor fd_;
    std::string_view name_;
};

// Whether an existing file at `path` is the source (a missing or unreadable
// file is not: the source itself is open for reading).
bool is_source(const std::string& path, SourceIdentity source);

}  // namespace korva
