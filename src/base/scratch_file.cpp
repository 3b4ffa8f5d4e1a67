#include "base/scratch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/failure.h"
#include "base/program.h"

namespace korva {

Descriptor open_scratch_file(const std::string& folder, ScratchWay way) {
    const std::string place = folder.empty() ? std::string(".") : folder;
    if (way == ScratchWay::Unnamed) {
        Descriptor fd(::open(place.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0600));
        if (fd.is_open()) return fd;
    }
    // Hidden, and not of the form of an output's temporary names, so that
    // no run takes it for one in the moment it has a name.
    std::string name = place + "/." + std::string(kProgramName) + "-scratch-XXXXXX";
    Descriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (!fd.is_open()) throw Failure("cannot open file", "a temporary file in " + place, std::strerror(errno));
    ::unlink(name.c_str());
    return fd;
}

std::string temporary_folder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

}  // namespace korva
