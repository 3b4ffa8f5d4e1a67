#include "model/result_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <optional>

#include "base/failure.h"
#include "base/input_file.h"

namespace korva {

namespace {

constexpr std::size_t kInt = 4;
constexpr std::size_t kDouble = 8;
constexpr std::size_t kTitle = 80;
constexpr std::size_t kCoordinate = 16;  // X, Y
constexpr std::size_t kElement = 36;     // NODE(e,1..4), MAT, two skipped doubles
constexpr std::size_t kNodalResult = 20; // NCODE, P, Q
constexpr std::size_t kVelocity = 16;    // VXE, VYE

// The file's numbers are little-endian: on such a machine one load each.
template <class Bits>
Bits little_endian_at(const char* p) {
    Bits bits;
    std::memcpy(&bits, p, sizeof bits);
    if constexpr (std::endian::native == std::endian::big) {
        Bits swapped = 0;
        for (std::size_t k = 0; k < sizeof bits; ++k, bits >>= 8) swapped = (swapped << 8) | (bits & 0xFF);
        return swapped;
    }
    return bits;
}

std::int32_t int_at(const char* p) { return static_cast<std::int32_t>(little_endian_at<std::uint32_t>(p)); }

double double_at(const char* p) { return std::bit_cast<double>(little_endian_at<std::uint64_t>(p)); }

// Payload bytes of `count` entries of `size` bytes; nothing for a count of
// zero or less.
std::size_t payload_of(std::int32_t count, std::size_t size) {
    return count > 0 ? static_cast<std::size_t>(count) * size : 0;
}

std::size_t index(std::int32_t entity) { return static_cast<std::size_t>(entity - 1); }

}  // namespace

// A record is named by its place: mesh record k, or record k of group g.
struct ResultReader::Where {
    int group = 0;  // 0 for the mesh part
    int record = 0;
    const char* what = "";
};

ResultReader::ResultReader(std::string_view name) : name_(name) {
    // A refusal leaves the file closed: fd_ takes it only once accepted.
    InputFile file = open_input_file(name_, "error during read");
    fd_ = std::move(file.fd);
    const struct stat& info = file.info;
    size_ = static_cast<std::int64_t>(info.st_size);
    identity_ = {static_cast<unsigned long>(info.st_dev), static_cast<unsigned long>(info.st_ino)};
    buffer_ = std::make_unique<char[]>(kBufferBytes + kInt);  // values and a trailing word
}

void ResultReader::fail(std::string_view text, const Where& where, std::string_view reason) const {
    std::string detail;
    if (where.group == 0) {
        detail = "mesh record " + std::to_string(where.record);
    } else {
        detail = "record " + std::to_string(where.record) + " of step group " + std::to_string(where.group);
    }
    detail += " (";
    detail += where.what;
    detail += "), byte offset " + std::to_string(record_start_);
    if (!reason.empty()) {
        detail += ": ";
        detail += reason;
    }
    throw Failure(text, name_, detail);
}

void ResultReader::read_exactly(char* into, std::size_t bytes, const Where& where) {
    while (bytes > 0) {
        const ssize_t n = ::read(fd_.get(), into, bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The file shrank under us, or the system refused.
            fail("error during read", where, n < 0 ? std::strerror(errno) : "the file ended early");
        }
        into += n;
        bytes -= static_cast<std::size_t>(n);
    }
}

bool ResultReader::read_record(std::size_t needed, const Where& where) {
    record_start_ = position_;
    if (size_ - position_ < static_cast<std::int64_t>(kInt)) return false;
    char word[kInt];
    read_exactly(word, kInt, where);
    const std::int32_t length = int_at(word);
    // A negative length marks a record continued in the next framed piece;
    // no record of this file comes near that size, so it is a damaged file.
    if (length < 0) fail("error during read", where);
    const std::int64_t end = position_ + static_cast<std::int64_t>(length) + 2 * static_cast<std::int64_t>(kInt);
    if (end > size_) fail("error during read", where);
    if (needed > static_cast<std::size_t>(length)) fail("input statement requires too much data", where);
    if (needed == static_cast<std::size_t>(length)) {
        // The usual record, no payload beyond its values: the trailing word
        // comes with the same read.
        read_exactly(buffer_.get(), needed + kInt, where);
        check_trailing_word(length, int_at(buffer_.get() + needed), where);
    } else {
        read_exactly(buffer_.get(), needed, where);
        check_trailing_word(length, trailing_word_at(end, where), where);
        if (::lseek(fd_.get(), static_cast<off_t>(end), SEEK_SET) < 0) {
            fail("error during read", where, std::strerror(errno));
        }
    }
    position_ = end;
    return true;
}

std::int32_t ResultReader::trailing_word_at(std::int64_t end, const Where& where) {
    char word[kInt];
    const std::int64_t at = end - static_cast<std::int64_t>(kInt);
    for (std::size_t got = 0; got < kInt;) {
        const ssize_t n = ::pread(fd_.get(), word + got, kInt - got, static_cast<off_t>(at) + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail("error during read", where, n < 0 ? std::strerror(errno) : "the file ended early");
        got += static_cast<std::size_t>(n);
    }
    return int_at(word);
}

// A damaged leading word can span whole later records and still end on a
// record boundary; only the trailing word tells, so a mismatch is a failure
// rather than a silently swallowed stretch of steps.
void ResultReader::check_trailing_word(std::int32_t length, std::int32_t trailing, const Where& where) const {
    if (trailing != length) {
        fail("error during read", where,
             "length words differ: " + std::to_string(length) + " before the record, " + std::to_string(trailing) +
                 " after it");
    }
}

void ResultReader::read_required(std::size_t needed, const Where& where) {
    if (!read_record(needed, where)) fail("end-of-file during read", where);
}

std::int32_t ResultReader::read_count(const Where& where, const char* entities) {
    read_required(kInt, where);
    const std::int32_t count = int_at(buffer_.get());
    // The store holds MAXNODE entities; a larger mesh is refused before its
    // values are read.
    if (count > MAXNODE) {
        fail(std::string("too many ") + entities + ": " + std::to_string(count) + " (at most " +
                 std::to_string(MAXNODE) + ")",
             where);
    }
    // No analysis writes a negative count; the products would disagree on it.
    if (count < 0) fail(std::string("negative number of ") + entities + ": " + std::to_string(count), where);
    return count;
}

void ResultReader::require_result_file() const {
    const auto word_at = [&](std::int64_t at, std::int32_t& value) {
        char word[kInt];
        if (::pread(fd_.get(), word, kInt, static_cast<off_t>(at)) != static_cast<ssize_t>(kInt)) return false;
        value = int_at(word);
        return true;
    };
    std::int32_t length = 0;
    if (!word_at(0, length)) return;  // too short: reading says so
    const std::int64_t end = std::int64_t{length} + 2 * static_cast<std::int64_t>(kInt);
    std::int32_t trailing = 0;
    if (length >= 0 && end <= size_ && word_at(end - static_cast<std::int64_t>(kInt), trailing) && trailing == length) {
        return;
    }
    throw Failure("not a KORVA result file", name_,
                  "first record is " + std::to_string(length) + " bytes, a result file starts with an " +
                      std::to_string(kTitle) + "-byte title record");
}

void ResultReader::read_mesh(Mesh& mesh) {
    read_required(kTitle, {0, 1, "title"});
    std::memcpy(mesh.TITLE.data(), buffer_.get(), kTitle);

    mesh.NUMNP = read_count({0, 2, "node count"}, "nodes");

    read_required(payload_of(mesh.NUMNP, kCoordinate), {0, 3, "node coordinates"});
    for (std::int32_t i = 1; i <= mesh.NUMNP; ++i) {
        const char* at = buffer_.get() + index(i) * kCoordinate;
        mesh.X[index(i)] = double_at(at);
        mesh.Y[index(i)] = double_at(at + kDouble);
    }

    mesh.NUMEL = read_count({0, 4, "element count"}, "elements");
    NUMNP_ = mesh.NUMNP;

    read_required(payload_of(mesh.NUMEL, kElement), {0, 5, "elements"});
    auto& cells = mesh.elements.cells;
    const auto column = static_cast<std::size_t>(MAXNODE);
    for (std::int32_t e = 1; e <= mesh.NUMEL; ++e) {
        // The two doubles after MAT are not kept.
        const char* at = buffer_.get() + index(e) * kElement;
        for (std::size_t j = 0; j < 5; ++j) cells[j * column + index(e)] = int_at(at + j * kInt);
    }
    NUMEL_ = mesh.NUMEL;
}

void ResultReader::follow(const FollowRules& rules) {
    rules_ = rules;
    following_ = true;
    if (rules_.source == nullptr) {
        growth_ = std::make_unique<FileGrowth>();
        rules_.source = growth_.get();
    }
    rules_.source->watch(name_, FollowSource::Watch::Growth);
}

bool ResultReader::look_at_file() {
    struct stat info {};
    if (::fstat(fd_.get(), &info) != 0) throw Failure("error during read", name_, std::strerror(errno));
    const auto size = static_cast<std::int64_t>(info.st_size);
    if (size < position_) {
        throw Failure("result file cut shorter while following", name_,
                      std::to_string(size) + " bytes, " + std::to_string(position_) +
                          " read: a new analysis started? its steps are not added");
    }
    const std::optional<FileIdentity> now = identity_of_path(name_);
    if (now != identity_) {
        throw Failure(now ? "result file replaced while following" : "result file removed while following", name_,
                      "a new analysis started? its steps are not added");
    }
    const bool grew = size > size_;
    size_ = size;
    return grew;
}

bool ResultReader::records_complete(int records) const {
    std::int64_t at = position_;
    for (int record = 0; record < records; ++record) {
        char word[kInt];
        if (size_ - at < static_cast<std::int64_t>(kInt)) return false;
        if (::pread(fd_.get(), word, kInt, static_cast<off_t>(at)) != static_cast<ssize_t>(kInt)) return false;
        const std::int32_t length = int_at(word);
        if (length < 0) return true;
        at += std::int64_t{length} + 2 * static_cast<std::int64_t>(kInt);
        if (at > size_) return false;
    }
    return true;
}

// The analysis writes the title as one 80-byte record: a file whose first
// length word says otherwise is no result file begun, and is refused now
// rather than after the idle time.
bool ResultReader::mesh_complete() const {
    char word[kInt];
    const bool begun = size_ >= static_cast<std::int64_t>(kInt) &&
                       ::pread(fd_.get(), word, kInt, 0) == static_cast<ssize_t>(kInt);
    if (begun && int_at(word) != static_cast<std::int32_t>(kTitle)) return true;
    return records_complete(5);
}

// The slice bounds how late a stop request or a write inotify does not
// report (a network file system) is seen; a look costs two system calls.
constexpr auto kLookEvery = std::chrono::milliseconds(500);

bool ResultReader::wait_until(bool (ResultReader::*complete)() const, Awaited what) {
    FollowSource& source = *rules_.source;
    auto grown = source.now();
    bool told = false;
    while (true) {
        if (look_at_file()) grown = source.now();
        if ((this->*complete)()) return true;
        if (rules_.stop != nullptr && *rules_.stop != 0) return false;
        if (source.now() - grown >= rules_.idle) {
            following_ = false;
            return true;
        }
        if (!told && rules_.told != nullptr) rules_.told->caught_up(what);
        told = true;
        source.wait(kLookEvery);
    }
}

bool ResultReader::wait_for_mesh() {
    return !following_ || wait_until(&ResultReader::mesh_complete, Awaited::MeshPart);
}

bool await_file(const std::string& name, const FollowRules& rules) {
    std::unique_ptr<FileGrowth> own;
    FollowSource* source = rules.source;
    if (source == nullptr) source = (own = std::make_unique<FileGrowth>()).get();
    const auto start = source->now();
    bool watching = false;
    while (true) {
        struct stat info {};
        if (::stat(name.c_str(), &info) == 0) return true;
        if (rules.stop != nullptr && *rules.stop != 0) return false;
        if (source->now() - start >= rules.idle) {
            throw Failure("file not found", name,
                          "none appeared within the idle time of " + std::to_string(rules.idle.count()) + " s");
        }
        if (!watching) {
            // Watched before the next look, so that no arrival falls between.
            source->watch(name, FollowSource::Watch::Arrival);
            watching = true;
            if (rules.told != nullptr) rules.told->caught_up(Awaited::File);
            continue;
        }
        source->wait(kLookEvery);
    }
}

bool ResultReader::read_group(Step& step) {
    if (following_ && !wait_until(&ResultReader::group_complete, Awaited::Group)) return false;
    const int group = groups_ + 1;
    if (!read_record(kInt + kDouble, {group, 1, "step header"})) return false;
    groups_ = group;
    step.ISTEP = int_at(buffer_.get());
    step.TIME = double_at(buffer_.get() + kInt);

    read_required(payload_of(NUMNP_, kNodalResult), {group, 2, "nodal results"});
    for (std::int32_t i = 1; i <= NUMNP_; ++i) {
        const char* at = buffer_.get() + index(i) * kNodalResult;
        step.NCODE[index(i)] = int_at(at);
        step.P[index(i)] = double_at(at + kInt);
        step.Q[index(i)] = double_at(at + kInt + kDouble);
    }

    read_required(payload_of(NUMEL_, kVelocity), {group, 3, "element velocities"});
    for (std::int32_t e = 1; e <= NUMEL_; ++e) {
        const char* at = buffer_.get() + index(e) * kVelocity;
        step.VXE[index(e)] = double_at(at);
        step.VYE[index(e)] = double_at(at + kDouble);
    }
    return true;
}

}  // namespace korva
