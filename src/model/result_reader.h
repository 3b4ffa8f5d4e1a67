// The result file of the analysis: length-framed little-endian records (the
// length N, N payload bytes, N again), five mesh records, then groups of three
// records per time step until the file ends.
//
// The file is read once, front to back. Every record is read with one read
// call into one buffer sized for the largest record the values need; the
// payload beyond the values is skipped with lseek, and the trailing length
// word must equal the leading one. Every failure throws korva::Failure naming
// the record and its offset.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/descriptor.h"
#include "base/file_identity.h"
#include "model/file_growth.h"
#include "model/mesh.h"
#include "model/step.h"

namespace korva {

// What a following waits for: the result file to appear, its mesh part to
// be complete, or the next step group.
enum class Awaited : std::uint8_t { File, MeshPart, Group };

// Told, while following, each time everything the file holds so far is
// read and a wait begins for `what`.
class CaughtUp {
public:
    virtual ~CaughtUp() = default;
    virtual void caught_up(Awaited what) = 0;
};

// How a reader follows a file that the analysis still appends to.
struct FollowRules {
    // The file not grown for this long, the following ends: what is left
    // after the last complete group is then read as in a file that ends.
    std::chrono::seconds idle{300};
    // Set (by a signal handler): the following ends at once, a group not
    // yet complete left unread and unreported.
    const volatile std::sig_atomic_t* stop = nullptr;
    // What the waits wait on and the idle time is counted by; null: a
    // FileGrowth of the reader's own.
    FollowSource* source = nullptr;
    CaughtUp* told = nullptr;  // may be null
};

// While following, before the reader opens the file: waits until `name`
// names a file (an analysis started after its post-processing creates it
// later). False on a stop; throws "file not found" once the rules' idle
// time has passed without it.
bool await_file(const std::string& name, const FollowRules& rules);

class ResultReader {
public:
    // Opens the existing file, its name taken as given.
    // Anything but a regular file (a FIFO, a device) is refused before a byte
    // is read: it could block or never end.
    explicit ResultReader(std::string_view name);
    ResultReader(const ResultReader&) = delete;
    ResultReader& operator=(const ResultReader&) = delete;

    // Refuses, in words a new user understands, a file that does not start
    // as a result file does (a picture, a text): its first length word must
    // frame a record the file holds whole. Reads nothing for the position.
    // The dialogue does without: it reports the record that fails.
    void require_result_file() const;
    // Title, NUMNP, coordinates, NUMEL, element table.
    void read_mesh(Mesh& mesh);
    // ISTEP and TIME, NCODE/P/Q, VXE/VYE for the counts of the mesh read.
    // False when no further group starts (fewer than 4 bytes left where a
    // step header would be).
    // While following, a group is read only once its three records are
    // complete, waiting for the file to grow as long as its FollowRules allow; a
    // file cut shorter than what was read, or a new file under its name,
    // is a failure (a new analysis: its groups are not this run's).
    bool read_group(Step& step);

    // From now on read_group waits for groups still being written.
    void follow(const FollowRules& rules);
    // While following, before the mesh part is read: waits until its five
    // records are in the file. True when they are, or when reading should
    // go on at once: the file does not start as a result file (a first
    // record other than the 80-byte title), or its idle time has passed
    // (reading then says what is missing). False on a stop.
    bool wait_for_mesh();
    // The whole file consumed: the last trailing length word ends the file.
    // Neither reads nor moves the position.
    bool at_end() const { return position_ == size_; }

    // The identity of the open file, so that no output overwrites it.
    const FileIdentity& identity() const { return identity_; }
    const std::string& name() const { return name_; }
    std::int64_t size() const { return size_; }
    // Where the next record would start; after the groups, the bytes from here
    // to size() are the stray bytes that hold no group.
    std::int64_t position() const { return position_; }
    std::int32_t groups_read() const { return groups_; }

    // The largest payload the values of one record need: 5000 elements of
    // four corners, a material and two doubles.
    static constexpr std::size_t kBufferBytes = 36 * static_cast<std::size_t>(MAXNODE);

private:
    struct Where;  // which record, for failure reports

    // False when fewer than 4 bytes are left (the end-of-file condition).
    // Otherwise the first `needed` payload bytes are in buffer_ afterwards.
    bool read_record(std::size_t needed, const Where& where);
    // As read_record, but the end of the file here is a failure.
    void read_required(std::size_t needed, const Where& where);
    void read_exactly(char* into, std::size_t bytes, const Where& where);
    // The length word after the payload must repeat the one before it.
    void check_trailing_word(std::int32_t length, std::int32_t trailing, const Where& where) const;
    std::int32_t trailing_word_at(std::int64_t end, const Where& where);
    // While following: true once `complete` holds, or once the file is idle
    // (read on as in a file that ends); false on a stop.
    bool wait_until(bool (ResultReader::*complete)() const, Awaited what);
    // Whether `records` framed records starting at the position end within
    // the file's size; also true for a length word that no record can have
    // (the read says so).
    bool records_complete(int records) const;
    bool group_complete() const { return records_complete(3); }
    // As records_complete for the mesh part; also true for a file that does
    // not start with a title record.
    bool mesh_complete() const;
    // Takes the file's size anew; throws when it shrank or the name now
    // names another file. True when it grew.
    bool look_at_file();
    [[noreturn]] void fail(std::string_view text, const Where& where, std::string_view reason = {}) const;
    // A count record (NUMNP, NUMEL), refused above MAXNODE.
    std::int32_t read_count(const Where& where, const char* entities);

    std::string name_;
    Descriptor fd_;
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;      // after the last record read
    std::int64_t record_start_ = 0;  // of the record being read
    std::int32_t groups_ = 0;        // groups begun so far
    std::int32_t NUMNP_ = 0;         // counts of the mesh read, for the groups
    std::int32_t NUMEL_ = 0;
    FileIdentity identity_;
    std::unique_ptr<char[]> buffer_;  // kBufferBytes and a length word, reserved once at open
    bool following_ = false;
    FollowRules rules_;  // its source set
    std::unique_ptr<FileGrowth> growth_;  // when the rules brought no source
};

}  // namespace korva
