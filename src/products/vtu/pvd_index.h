// The collection file that lists the step files of a series. Each version is
// written whole under a temporary name and renamed over it (a ReplacedFile),
// so that a reader opening it at any moment sees a complete document listing
// exactly the step files already complete.
//
// Two files take turns: the one published and a spare one version behind.
// The spare is brought up to date by appending the two newest entries over
// its closing tags, then swapped with the published one in one atomic
// rename (ReplacedFile::put_in_place). Nothing is deleted or copied per
// step (replacing a file by rename makes the file system free the old one
// and flush the new one first, which costs several times the step file
// itself). Where the file system cannot swap, the new version replaces the
// old, and the next spare starts as a copy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "products/output_file.h"
#include "products/replaced_file.h"

namespace korva {

class PvdIndex {
public:
    // Nothing is written yet. The versions are made under temporary names
    // from `temporary_template` (see ReplacedFile), on the file system of
    // `path`. `entry_room`: the longest entry publish() will be given.
    PvdIndex(std::string path, std::string temporary_template, std::size_t entry_room);

    // Publishes the collection with `entry` (whole lines, possibly none)
    // added to the entries published before.
    void publish(std::string_view entry);
    bool published() const { return file_.in_place().is_open(); }
    // Removes the spare; the published collection stays.
    void close();

private:
    OutputFile& start_spare();

    ReplacedFile file_;             // the published version and the spare
    std::size_t listed_ = 0;        // header and entries of the published version
    std::size_t spare_listed_ = 0;  // those of the spare
    std::string previous_entry_;    // what the spare lacks
    std::string staging_;
    std::unique_ptr<char[]> copy_buffer_;
};

}  // namespace korva
