#include "textio/text_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "base/failure.h"
#include "base/work_behind.h"
#include "base/write_all.h"
#include "textio/row_splitter.h"

namespace korva {

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;
// The buffer grows to hold what comes between two flushes (a step), up to
// this; beyond it, it is sent when full.
constexpr std::size_t kLargestBuffer = 1024 * 1024;

}  // namespace

// A flush being sent behind: its pieces, the splitter's blocks they
// include, and what the write came to.
struct TextStream::Sending {
    WorkBehind behind;
    int fd = -1;
    std::array<iovec, 2 * kMostHeld + 1> pieces{};
    std::size_t count = 0;
    int error = 0;
    bool in_flight = false;
    RowSplitter* owner = nullptr;  // whose blocks are among the pieces
    std::vector<char> spare;       // the other buffer

    static void send(void* sending) noexcept {
        auto& self = *static_cast<Sending*>(sending);
        self.error = write_all(self.fd, std::span(self.pieces.data(), self.count));
    }
};

TextStream::TextStream(int fd, std::string name, bool cut_pending)
    : fd_(fd), owns_fd_(fd > 2), cut_pending_(cut_pending), name_(std::move(name)), buffer_(kBufferSize) {}

TextStream::TextStream(TextStream&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      owns_fd_(std::exchange(other.owns_fd_, false)),
      cut_pending_(other.cut_pending_),
      created_(std::exchange(other.created_, false)),
      only_this_run_(other.only_this_run_),
      broken_(other.broken_),
      name_(std::move(other.name_)),
      buffer_(std::move(other.buffer_)),
      used_(std::exchange(other.used_, 0)),
      record_start_(std::exchange(other.record_start_, 0)),
      sent_early_(std::exchange(other.sent_early_, 0)),
      held_(other.held_),
      held_count_(std::exchange(other.held_count_, 0)),
      held_for_(std::exchange(other.held_for_, nullptr)),
      sending_(std::move(other.sending_)) {
    if (held_for_ != nullptr) held_for_->holder_ = this;
    if (sending_ != nullptr && sending_->owner != nullptr) sending_->owner->sent_by_ = this;
}

TextStream::~TextStream() {
    // Last effort only: a failure here has nowhere to go, and a destructor
    // must not throw. Normal runs have flushed already and seen any failure.
    try {
        flush();
    } catch (...) {
    }
    try {
        settle();
    } catch (...) {
    }
    release_held();
    if (!owns_fd_) return;
    struct stat info {};
    // Not closed: the run failed. It leaves no empty file behind.
    if (only_this_run_ && created_ && ::fstat(fd_, &info) == 0 && info.st_size == 0) ::unlink(name_.c_str());
    ::close(fd_);
}

void TextStream::close() {
    flush();
    settle();
    if (!owns_fd_) return;
    if (only_this_run_ && cut_pending_) cut_file();
    owns_fd_ = false;
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) {
        broken_ = true;
        throw Failure("error during write", name_, std::strerror(errno));
    }
}

char* TextStream::grow_record(std::size_t chars) {
    make_room(record_size(chars));
    return buffer_.data() + record_start_;
}

RecordBlock TextStream::begin_records(std::size_t bytes) {
    record_start_ = used_;
    if (used_ + bytes > buffer_.size()) make_room(bytes);
    return RecordBlock(buffer_.data() + used_, buffer_.size() - used_);
}

void TextStream::end_records(const RecordBlock& block) {
    used_ += block.size();
    record_start_ = used_;
    if (cut_pending_ && block.size() > 0) cut_file();
}

void TextStream::make_room(std::size_t needed) {
    if (record_start_ + needed > buffer_.size()) {
        // Send what precedes the record (after what is being sent) and move
        // the record to the front.
        settle();
        sent_early_ += record_start_;
        send_front(record_start_);
        std::memmove(buffer_.data(), buffer_.data() + record_start_, buffer_.size() - record_start_);
        used_ -= record_start_;
        record_start_ = 0;
        // A record longer than the buffer: grow it in steps that double, so
        // that a long record built field by field is not moved over and over.
        if (needed > buffer_.size()) buffer_.resize(std::max(needed, 2 * buffer_.size()));
    }
}

void TextStream::cut_file() {
    // The first record of the run: the file keeps nothing of its old text.
    cut_pending_ = false;
    if (::ftruncate(fd_, 0) != 0) {
        broken_ = true;
        throw Failure("error during write", name_, std::strerror(errno));
    }
}

void TextStream::write_record(std::string_view chars) {
    char* at = begin_record(chars.size());
    if (!chars.empty()) std::memcpy(at, chars.data(), chars.size());
    end_record(chars.size());
}

void TextStream::hold_records(const char* records, std::size_t size, RowSplitter& owner) {
    if (size == 0) return;
    if (cut_pending_) cut_file();
    if (held_count_ == kMostHeld || (held_for_ != nullptr && held_for_ != &owner)) flush();
    held_[held_count_++] = {records, size, used_};
    held_for_ = &owner;
    owner.holder_ = this;
    owner.held_end_ = static_cast<std::size_t>(records + size - owner.room());
}

void TextStream::hold_kept_records(const char* records, std::size_t size) {
    if (size == 0) return;
    if (cut_pending_) cut_file();
    if (held_count_ == kMostHeld) flush();
    held_[held_count_++] = {records, size, used_};
}

void TextStream::flush() {
    settle();  // throws for a stream that failed, before anything is sent
    if ((used_ == 0 && held_count_ == 0) || fd_ < 0) return;
    const std::size_t n = used_;
    used_ = 0;
    record_start_ = 0;
    const std::size_t between_flushes = std::exchange(sent_early_, 0) + n;
    if (sending_ != nullptr) {
        hand_behind(n);
    } else {
        send_front(n);
    }
    // What came since the last flush (a step) did not fit: the buffer grows,
    // once, so that the next such run of records goes out in one write.
    if (between_flushes > buffer_.size() && buffer_.size() < kLargestBuffer) {
        buffer_ = std::vector<char>(std::min(between_flushes + between_flushes / 8, kLargestBuffer));
    }
}

std::size_t TextStream::gather(std::size_t size, std::span<iovec> pieces) {
    std::size_t count = 0;
    std::size_t sent = 0;  // of the buffer
    for (std::size_t k = 0; k < held_count_; ++k) {
        pieces[count++] = {buffer_.data() + sent, held_[k].at - sent};
        pieces[count++] = {const_cast<char*>(held_[k].records), held_[k].size};  // writev only reads it
        sent = held_[k].at;
    }
    pieces[count++] = {buffer_.data() + sent, size - sent};
    return count;
}

// Called after settle(), which refuses a stream that failed.
void TextStream::send_front(std::size_t size) {
    std::array<iovec, 2 * kMostHeld + 1> pieces{};
    const std::size_t count = gather(size, pieces);
    // The owner may use the room of the held blocks again only once they
    // are sent; they are never sent twice, failed or not.
    const int error = write_all(fd_, std::span(pieces.data(), count));
    release_held();
    if (error != 0) {
        broken_ = true;
        throw Failure("error during write", name_, std::strerror(error));
    }
}

void TextStream::send_behind() {
    if (sending_ != nullptr || fd_ < 0) return;
    sending_ = std::make_unique<Sending>();
    sending_->fd = fd_;
    sending_->spare.resize(buffer_.size());
}

void TextStream::hand_behind(std::size_t size) {
    Sending& sending = *sending_;
    sending.count = gather(size, sending.pieces);
    // The owner's blocks stay where they are until the write is settled;
    // its next blocks go to its other room meanwhile.
    sending.owner = std::exchange(held_for_, nullptr);
    held_count_ = 0;
    if (sending.owner != nullptr) sending.owner->sending(*this);
    std::swap(buffer_, sending.spare);
    if (buffer_.size() < sending.spare.size()) buffer_.resize(sending.spare.size());
    sending.in_flight = true;
    sending.behind.hand(&Sending::send, &sending);
}

void TextStream::settle() {
    if (sending_ != nullptr && sending_->in_flight) {
        Sending& sending = *sending_;
        sending.behind.settle();
        sending.in_flight = false;
        if (sending.owner != nullptr) std::exchange(sending.owner, nullptr)->sent();
        if (sending.error != 0) {
            broken_ = true;
            release_held();
            throw Failure("error during write", name_, std::strerror(sending.error));
        }
    }
    if (broken_) {
        release_held();
        throw Failure("error during write", name_, "an earlier write failed");
    }
}

void TextStream::release_held() {
    if (held_for_ != nullptr) held_for_->released();
    held_count_ = 0;
    held_for_ = nullptr;
}

std::optional<FileIdentity> TextStream::identity() const { return identity_of(fd_); }

TextStream& console() {
    static TextStream stream(1, "standard output", false);
    return stream;
}

TextStream open_standard_output() { return TextStream(1, "standard output", false); }

namespace {

// Created exclusively when missing, so that the stream knows the file is its
// own; an existing file (or what a link names) is opened unchanged.
int open_existing_or_new(const std::string& path, OutputRules rules, bool& created) {
    created = true;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
    created = false;
    // Without a reader a FIFO would block the open; refused below anyway.
    const int nonblocking = rules.regular_files_only ? O_NONBLOCK : 0;
    fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | nonblocking);
    // A link to a missing file: create what it names.
    if (fd < 0 && errno == ENOENT) fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    return fd;
}

}  // namespace

TextStream open_output(std::string_view name, OutputRules rules) {
    const std::string path(name);
    // Taken as given; a name of blanks only names no file anyone means.
    if (path.find_first_not_of(' ') == std::string::npos) throw Failure("file name missing or blank", path);
    check_output_target(path, rules);
    bool created = false;
    const int fd = open_existing_or_new(path, rules, created);
    if (fd < 0) throw Failure("cannot open file", path, std::strerror(errno));
    struct stat info {};
    // Only a regular file can be cut; a device such as /dev/null is written
    // as it is, and a file this run created is empty already. (Cutting one
    // would also cost a forced write-back at close on file systems that
    // guard a file rewritten after a cut.)
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    TextStream stream(fd, path, regular && !created);
    stream.created_ = created;
    stream.only_this_run_ = rules.only_this_run;
    if (!regular && rules.regular_files_only) throw Failure("not a regular file", path);
    if (regular) lock_output(fd, path);
    if (rules.regular_files_only) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return stream;
}

}  // namespace korva
