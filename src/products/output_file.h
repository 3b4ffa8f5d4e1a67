// The files of the VTK series are written whole with write(2) from buffers
// the series owns, not through TextStream: a step file is one block of binary
// bytes, and the collection is replaced by rename rather than cut.
#pragma once

#include <sys/uio.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "products/source_identity.h"

namespace korva {

// An open descriptor, closed on destruction.
class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    ~OutputFile();

    // Creates `path`, which must not exist (a link standing there is not
    // followed). `path` is not copied (no step allocates): it must outlive
    // the file.
    static OutputFile create_new(const std::string& path);
    // Creates a file of a unique name from `name_template` (ending in
    // "XXXXXX", replaced in place), readable as an ordinary new file would
    // be. Failures name `shown`, which must outlive the file.
    static OutputFile create_temporary(std::string& name_template, std::string_view shown);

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
    bool is_open() const { return fd_ >= 0; }
    // For a lock on the file (see ReplacedFile), which the descriptor holds.
    int descriptor() const { return fd_; }

private:
    OutputFile(int fd, std::string_view name) : fd_(fd), name_(name) {}
    int fd_ = -1;
    std::string_view name_;
};

// Whether an existing file at `path` is the source (a missing or unreadable
// file is not: the source itself is open for reading).
bool is_source(const std::string& path, SourceIdentity source);

}  // namespace korva
