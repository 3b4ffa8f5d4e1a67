/*
 * Cuts the bytes of a file descriptor into lines within one fixed buffer. Unread bytes lie between
 * start_ and end_; next_line looks there for a newline and has fill read more if there is none. A
 * returned view points into the buffer and holds until the next call, which may move or overwrite
 * it.
 */
#include "frontends/dialogue/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "base/failure.h"

namespace korva {

LineReader::LineReader(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

bool LineReader::fill() {
    if (at_eof_) return false;
    // Makes room behind the unread bytes. With a full buffer, read would be asked for 0 bytes and
    // its result taken for the end of input.
    if (start_ > 0) {
        std::memmove(buffer_, buffer_ + start_, end_ - start_);
        end_ -= start_;
        start_ = 0;
    }
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_ + end_, kLineMax - end_);
        // A signal arrived before any data; the read is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Failure("error during read", name_, std::strerror(errno));
        if (n == 0) {
            at_eof_ = true;
            return false;
        }
        end_ += static_cast<std::size_t>(n);
        return true;
    }
}

std::optional<std::string_view> LineReader::next_line() {
    for (;;) {
        const void* found = std::memchr(buffer_ + start_, '\n', end_ - start_);
        if (found != nullptr) {
            const std::size_t newline = static_cast<std::size_t>(static_cast<const char*>(found) - buffer_);
            std::string_view line(buffer_ + start_, newline - start_);
            start_ = newline + 1;
            // This newline ends the overlong line, so its tail is dropped and the search goes on
            // behind it.
            if (skipping_) {
                skipping_ = false;
                continue;
            }
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            return line;
        }
        if (skipping_) {
            start_ = end_;  // drop what we have of the overlong line
        } else if (start_ == 0 && end_ == kLineMax) {
            // An overlong line: hand out its head, drop the rest up to its end.
            start_ = end_;
            skipping_ = true;
            return std::string_view(buffer_, kLineMax);
        }
        if (!fill()) {
            // A last line without a newline is still handed out, but not the tail of an overlong
            // one.
            if (start_ == end_ || skipping_) return std::nullopt;
            std::string_view line(buffer_ + start_, end_ - start_);
            start_ = end_;
            if (line.back() == '\r') line.remove_suffix(1);
            return line;
        }
    }
}

}  // namespace korva
