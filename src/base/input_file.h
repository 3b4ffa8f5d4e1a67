// A file the program reads (the result file, a table of places): opened
// without blocking, so that a FIFO without a writer cannot hang the run
// before it is refused, and refused unless it is a regular file.
#pragma once

#include <sys/stat.h>

#include <string>

#include "base/descriptor.h"

namespace korva {

struct InputFile {
    Descriptor fd;     // blocking again, for reads
    struct stat info;  // as opened: the size, the identity
};

// "file not found", "cannot open file", "not a regular file"; a folder is
// refused with `folder_failure` (the result file's readers have always said
// "error during read" there).
InputFile open_input_file(const std::string& path, const char* folder_failure);

}  // namespace korva
