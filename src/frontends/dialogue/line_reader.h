// Whole lines from a file descriptor (the console input, WORK.LST), read with
// read(2) into one fixed buffer. A line ends at LF; a CR directly before the
// LF belongs to the line end; a last line without line end is still a line.
// A line longer than the buffer keeps its first kLineMax characters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korva {

class LineReader {
public:
    static constexpr std::size_t kLineMax = 4096;

    // Does not take ownership of fd; `name` is used in failure reports.
    LineReader(int fd, std::string name);

    // The next line without its line end; nullopt at the end of the input.
    // The view stays valid until the next call. Throws Failure ("error during
    // read") when the system refuses.
    std::optional<std::string_view> next_line();

    const std::string& name() const { return name_; }

private:
    bool fill();  // false at end of input

    int fd_;
    std::string name_;
    char buffer_[kLineMax];
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    bool at_eof_ = false;
    bool skipping_ = false;  // dropping the tail of an overlong line
};

}  // namespace korva
