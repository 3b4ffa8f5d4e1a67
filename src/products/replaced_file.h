// An output replaced whole: a lone file such as OUTPUT.vtu or a picture, or
// a step file in a step folder. Each version is written under a unique
// temporary name beside the final one, created exclusively, and renamed
// over it when complete, so that no reader ever sees a part of it; a
// version not completed is removed on every way out.
//
// A lone output is also locked for the whole run, from the moment it is
// opened: every temporary file of it is locked while it is written and
// stays locked once renamed into place, so that a second run finds the lock
// on a temporary file or on the output itself and is refused at once
// ("output is being written by another run"). A run that was killed leaves
// its temporary files unlocked; the next run over the same output removes
// them, and never one that is still locked, nor any name that is not a
// temporary file of this output.
//
// The temporary names beside OUTPUT are ".OUTPUT.korvaconv-" and six
// letters or digits; for an OUTPUT too long for that, the start of its name,
// "~" and a hash of the whole name stand for it, so that every name a folder
// takes can be an output.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/descriptor.h"
#include "products/output_file.h"
#include "products/source_identity.h"

namespace korva {

// The file an output named `output` is written to, a link followed, once
// checked: not blank, not a loop of links, not a folder, a device or a FIFO,
// not the result file. Throws Failure.
std::string checked_output(std::string_view output, SourceIdentity source);

class ReplacedFile {
public:
    // A lone output. Checks what stands at `output` (a folder, a device or a
    // FIFO is refused, as is the result file; a link is followed), takes the
    // lock and removes what killed runs left. Nothing is replaced yet.
    ReplacedFile(std::string_view output, SourceIdentity source);
    // The file `path` in a folder its owner has locked and cleans (a step
    // folder): its temporary names come from `temporary_template`.
    ReplacedFile(std::string path, std::string temporary_template);
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;
    // Removes a version not committed.
    ~ReplacedFile();

    // The file of a new version, under its temporary name until commit().
    OutputFile& begin();
    // Closes the version (a failing close is an error during write) and
    // renames it over the output; a lone output stays locked.
    void commit();
    // The version in hand is given up (a stop): its temporary file is
    // removed, the version in place stays.
    void discard();

    // For a file rewritten many times over (the collection of a series):
    // as commit(), but the version put in place stays open, in_place(),
    // its close unchecked until close_in_place(). Where a version put there
    // so is open and the file system can, the two change names in one
    // rename: the one replaced becomes the version in hand, under the
    // temporary name, ready to be brought up to date (nothing is freed or
    // flushed per version).
    void put_in_place();
    // The version under the temporary name, or null (none begun, or the
    // last one put in place without an exchange).
    OutputFile* in_hand() { return temporary_.empty() ? nullptr : &file_; }
    const OutputFile& in_place() const { return in_place_; }
    // Closes the version in place (a failing close is an error during write).
    void close_in_place();

    // The output's path, a link followed.
    const std::string& path() const { return path_; }

private:
    void create_temporary();
    void remove_temporary();
    void lock_against_other_runs();

    std::string path_;
    std::string template_;   // the temporary names' template
    std::string temporary_;  // the version being written, or ""
    std::optional<FileIdentity> temporary_identity_;
    OutputFile file_;
    OutputFile in_place_;    // the version put_in_place() put there
    std::optional<FileIdentity> in_place_identity_;
    Descriptor published_;   // a lone output's lock on the version in place
    bool lone_ = false;
    bool fresh_ = false;  // the first version, made when the output was opened, not yet begun
};

}  // namespace korva
