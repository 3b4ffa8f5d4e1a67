// A stream of text records on standard output or on a disk file.
//
// Every record is its characters followed by CR LF. Output is gathered in a
// large buffer and written with few system calls. A disk file is opened
// without emptying it; the first record written cuts it, so a run leaves
// exactly its own records, and a file that receives no record keeps its old
// contents (unless its rules say to empty it at close). A disk file is locked
// while open, so that no second run writes it at the same time.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textio/file_identity.h"
#include "textio/output_target.h"

namespace korva {

class RowSplitter;

class TextStream {
public:
    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;
    TextStream(TextStream&&) noexcept;
    TextStream& operator=(TextStream&&) = delete;
    // Flushes as a last effort and closes. A failure there cannot be
    // reported: it is neither thrown nor written anywhere. Normal runs call
    // close() on every output before they report success, so a lost write
    // never ends in a reported success.
    ~TextStream();

    // The record being built: begin_record returns where its characters go,
    // with room for at least `chars` of them; grow_record makes room for more
    // (the record may move: use the returned address from then on). The
    // caller fills the characters, then calls end_record(length).
    // Inline: rows are written thousands of times per step.
    char* begin_record(std::size_t chars) {
        record_start_ = used_;
        if (used_ + chars + 2 <= buffer_.size()) return buffer_.data() + used_;
        return grow_record(chars);
    }
    char* grow_record(std::size_t chars);
    void end_record(std::size_t length) {
        char* end = buffer_.data() + record_start_ + length;
        end[0] = '\r';
        end[1] = '\n';
        used_ = record_start_ + length + 2;
        record_start_ = used_;
        if (cut_pending_) cut_file();
    }

    // A whole record at once.
    void write_record(std::string_view chars);

    // Whole records, each already ending in CR LF, formatted elsewhere.
    void write_records(const char* records, std::size_t size);

    // Long runs of rows (the node rows of a step) are formatted with this
    // splitter: on two cores when it has a worker. Without one, on this
    // thread alone.
    void format_rows_with(RowSplitter& rows) { rows_ = &rows; }
    RowSplitter& rows() const;

    // Sends everything buffered to the target; throws Failure when it cannot.
    // A stream whose write failed once stays failed: every later flush and
    // every later write that reaches the target throws again.
    void flush();
    // Flushes and closes a disk file, reporting a failed close (a write the
    // file system lost) as a failure; on the console, only flushes.
    void close();

    const std::string& name() const { return name_; }

    // The file the stream writes to (asked of the open descriptor, so no
    // rename can slip between); nullopt on the console or a closed stream.
    std::optional<FileIdentity> identity() const;

private:
    friend TextStream& console();
    friend TextStream open_standard_output();
    friend TextStream open_output(std::string_view name, OutputRules rules);
    TextStream(int fd, std::string name, bool cut_pending);

    void write_out(const char* data, std::size_t size);
    void cut_file();

    int fd_ = -1;
    bool owns_fd_ = false;
    bool cut_pending_ = false;
    bool created_ = false;               // the file did not exist before
    bool only_this_run_ = false;         // see OutputRules
    RowSplitter* rows_ = nullptr;
    bool broken_ = false;  // a write or the cut failed: nothing more is sent
    std::string name_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::size_t record_start_ = 0;
};

// The stream on standard output (the console).
TextStream& console();

// A stream of its own on standard output, for a product asked to write
// there (a pipe, as a rule); closing it flushes and leaves the descriptor open.
TextStream open_standard_output();

// The stream on the disk file of that name, taken as given: created when
// missing, opened unchanged when it exists. Throws Failure
// naming the file when it cannot be opened, when `rules` refuse what stands
// there, or when another run holds it.
TextStream open_output(std::string_view name, OutputRules rules = {});

}  // namespace korva
