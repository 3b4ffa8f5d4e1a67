// The folder of a series' step files (the VTK series' and the pictures'
// one file per step). It is the series' own: a run locks it
// for as long as it writes the series (a second run on the same series is
// refused at once), removes what an earlier run left there (step files no
// longer listed, temporary files of a run that was killed) and keeps its
// temporary files in it (collection versions, step files being written), so
// that nothing is ever created beside the collection but the collection and
// this folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/descriptor.h"
#include "products/output_file.h"
#include "products/output_names.h"

namespace korva {

class StepFolder {
public:
    // The step files' names: the prefix, digits, the extension (".vtu").
    struct StepFiles {
        std::string_view prefix;
        std::string_view extension;
    };

    // Makes the folder when missing and locks it. `shown` names the series
    // in failures. Refuses a folder that holds the source as a step file.
    StepFolder(std::string path, StepFiles files, std::string_view shown, SourceIdentity source);
    StepFolder(const StepFolder&) = delete;
    StepFolder& operator=(const StepFolder&) = delete;
    // A folder this run made and never filled is removed again.
    ~StepFolder();

    // Room a step file's number and extension take after the prefix.
    static constexpr std::size_t kNumberRoom = 24;
    // The prefix of the step files named after `stem`: the stem and "_",
    // shortened so that every name, up to a ten-digit number and
    // `extension`, fits a folder.
    static std::string file_prefix(std::string_view stem, std::string_view extension);

    const std::string& path() const { return path_; }
    // `into` becomes the path of step file `number` (counted from 1, in the
    // order written): FOLDER/PREFIX000001.EXT. Reserve the path, the prefix
    // and kNumberRoom in `into` once, and no step allocates.
    void name_step_file(std::int64_t number, std::string& into) const;
    // The template of a temporary file's name inside the folder (see
    // OutputFile::create_temporary).
    std::string temporary_template() const {
        return path_ + "/" + std::string(kTemporaryPrefix) + std::string(kUniqueTail);
    }
    // Removes the step files of an earlier run (once the collection no
    // longer lists them).
    void remove_step_files() const;

private:
    static constexpr std::string_view kTemporaryPrefix = ".korvaconv-";

    void take_over() const;
    void release();
    template <class Visit>
    void for_each_own_file(const Visit& visit) const;
    bool is_step_file(std::string_view name) const;

    std::string path_;
    std::string file_prefix_;
    std::string extension_;
    SourceIdentity source_;
    Descriptor folder_;
    bool made_ = false;
};

}  // namespace korva
