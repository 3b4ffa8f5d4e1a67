// Work space a run writes and reads back (the steps a picture keeps, the
// lines `info` holds until the file is read): a file without a name, gone
// with the run however it ends, so that no run leaves one behind.
#pragma once

#include <string>

#include "base/descriptor.h"

namespace korva {

// How the file loses its name. The second is the way where the file system
// makes no unnamed files; the tests take it on purpose.
enum class ScratchWay {
    Unnamed,           // never named (O_TMPFILE)
    NamedThenRemoved,  // made under a unique hidden name, removed at once
};

// A scratch file in `folder` ("" for the current one), open for reading and
// writing, closed on exec. Unnamed where the folder's file system can, else
// named then removed. Throws Failure ("cannot open file", naming "a
// temporary file in FOLDER") when neither way can make one there.
Descriptor open_scratch_file(const std::string& folder, ScratchWay way = ScratchWay::Unnamed);

// The folder for scratch files that belong to no output: $TMPDIR, else /tmp.
std::string temporary_folder();

}  // namespace korva
