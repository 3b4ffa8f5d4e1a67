// Captures the records one write call produces, through a real TextStream on
// a scratch file.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "textio/text_stream.h"

namespace korva::testing {

template <class Write>
std::string capture(Write&& write) {
    // One file per process: ctest runs tests in parallel processes.
    const auto path = std::filesystem::temp_directory_path() /
                      ("korva-record-capture-" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(path);
    {
        TextStream out = open_output(path.string());
        write(out);
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::filesystem::remove(path);
    return s.str();
}

}  // namespace korva::testing
