// A stream of text records on standard output or on a disk file.
//
// Every record is its characters followed by CR LF. Output is gathered in a
// buffer that grows (once, up to a limit) to hold what comes between two
// flushes (a step of a product), and
// records formatted by a worker thread are sent from where they were
// formatted, together with the buffer, in one gathered write: a step is one
// system call and no copy. A disk file is opened
// without emptying it; the first record written cuts it, so a run leaves
// exactly its own records, and a file that receives no record keeps its old
// contents (unless its rules say to empty it at close). A disk file is locked
// while open, so that no second run writes it at the same time. A stream
// may send each flush from a thread of its own while its caller formats
// what comes next (send_behind).
#pragma once

#include <sys/uio.h>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_identity.h"
#include "base/output_target.h"

namespace korva {

class RowSplitter;

// Every record ends so: the one place the record end is written.
inline constexpr std::size_t kRecordEndSize = 2;
inline char* end_record_at(char* record, std::size_t length) {
    record[length] = '\r';
    record[length + 1] = '\n';
    return record + length + kRecordEndSize;
}

// The bytes a record of `chars` characters takes, its end included.
constexpr std::size_t record_size(std::size_t chars) { return chars + kRecordEndSize; }

// Whole records gathered in memory of the caller's (by either of two threads),
// ended as the stream ends its own; TextStream::hold_records sends them as
// they are. The caller makes sure the records fit.
class RecordBlock {
public:
    RecordBlock(char* data, std::size_t capacity) : data_(data), capacity_(capacity) {}
    char* begin_record(std::size_t) { return data_ + used_; }
    void end_record(std::size_t length) {
        used_ = static_cast<std::size_t>(end_record_at(data_ + used_, length) - data_);
    }
    const char* data() const { return data_; }
    std::size_t size() const { return used_; }
    std::size_t capacity() const { return capacity_; }

private:
    char* data_;
    std::size_t capacity_;
    std::size_t used_ = 0;
};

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
        if (used_ + record_size(chars) <= buffer_.size()) return buffer_.data() + used_;
        return grow_record(chars);
    }
    char* grow_record(std::size_t chars);

    // Room for `bytes` of whole records after those written so far, as a
    // block the caller fills (a local object, which the compiler keeps in
    // registers while a run of rows is formatted) and then hands back with
    // end_records.
    RecordBlock begin_records(std::size_t bytes);
    void end_records(const RecordBlock& block);
    void end_record(std::size_t length) {
        end_record_at(buffer_.data() + record_start_, length);
        used_ = record_start_ + record_size(length);
        record_start_ = used_;
        if (cut_pending_) cut_file();
    }

    // A whole record at once.
    void write_record(std::string_view chars);

    // Whole records formatted elsewhere (a block of `owner`'s buffer), which
    // follow the records written so far. They stay where they are and are
    // sent with the buffer at the next flush, or earlier when `owner` needs
    // the room again or ends; never copied. A stream holds a few such blocks
    // at a time, of one owner.
    void hold_records(const char* records, std::size_t size, RowSplitter& owner);
    // Whole records that the caller keeps, unchanged, as long as the stream
    // is open (text formatted once and repeated in every step): held and
    // sent the same way, with no owner to tell once they are sent.
    void hold_kept_records(const char* records, std::size_t size);

    // Sends everything buffered (and held) to the target in one gathered
    // write; throws Failure when it cannot. (Sent behind, the write is
    // handed on, and a later flush, settle() or close() throws its failure.)
    // A stream whose write failed once stays failed: every later flush and
    // every later write that reaches the target throws again, and nothing
    // held is sent any more.
    void flush();
    // Flushes and closes a disk file, reporting a failed close (a write the
    // file system lost) as a failure; on the console, only flushes.
    void close();

    // From now on each flush is sent by a thread of its own while the
    // caller goes on (formats the next step into a second buffer): the next
    // flush, a send of a full buffer, settle() and close() first wait for
    // it, and throw its failure; nothing is sent after a failed write. With
    // one core, each flush is sent at once.
    void send_behind();
    // Waits until everything flushed is sent; throws when it could not be.
    void settle();

    const std::string& name() const { return name_; }

    // The file the stream writes to (asked of the open descriptor, so no
    // rename can slip between); nullopt on the console or a closed stream.
    std::optional<FileIdentity> identity() const;

private:
    friend TextStream& console();
    friend TextStream open_standard_output();
    friend TextStream open_output(std::string_view name, OutputRules rules);
    TextStream(int fd, std::string name, bool cut_pending);

    struct Sending;

    // Sends the first `size` bytes of the buffer, the held records in their
    // place among them, and lets the held records go.
    void send_front(std::size_t size);
    // The same as pieces of one gathered write; their count.
    std::size_t gather(std::size_t size, std::span<iovec> pieces);
    // Hands them to the thread that sends behind, and fills the other buffer.
    void hand_behind(std::size_t size);
    // Room for `bytes` from record_start_ on.
    void make_room(std::size_t bytes);
    void release_held();
    void cut_file();

    int fd_ = -1;
    bool owns_fd_ = false;
    bool cut_pending_ = false;
    bool created_ = false;               // the file did not exist before
    bool only_this_run_ = false;         // see OutputRules
    bool broken_ = false;  // a write or the cut failed: nothing more is sent
    std::string name_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::size_t record_start_ = 0;
    std::size_t sent_early_ = 0;  // sent since the last flush because the buffer was full
    // Records held where their owner formatted them, each to be sent after
    // the first `at` bytes of the buffer.
    struct Held {
        const char* records;
        std::size_t size;
        std::size_t at;
    };
    static constexpr std::size_t kMostHeld = 16;
    std::array<Held, kMostHeld> held_{};
    std::size_t held_count_ = 0;
    RowSplitter* held_for_ = nullptr;
    std::unique_ptr<Sending> sending_;  // after send_behind()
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
