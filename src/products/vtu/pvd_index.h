// The collection file that lists the step files of a series. It is replaced
// whole after every step (written beside it, then renamed over it), so that a
// reader opening it at any moment sees a complete document that lists exactly
// the step files already complete.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "products/vtu/output_file.h"

namespace korva {

class PvdIndex {
public:
    // Nothing is written yet; refuses a `path` that is the source.
    PvdIndex(std::string path, SourceIdentity source);

    // Replaces the collection by the one published last with `entry` (whole
    // lines, possibly none) added at its end.
    void publish(std::string_view entry);

private:
    void copy_entries(const OutputFile& into) const;

    std::string path_;
    std::string temp_path_;
    SourceIdentity source_;
    // The collection as published last, kept open: the next one copies its
    // lines from here, so no list of steps grows in memory.
    OutputFile current_;
    std::size_t listed_bytes_ = 0;  // its header and entry lines
    std::unique_ptr<char[]> copy_buffer_;
};

}  // namespace korva
