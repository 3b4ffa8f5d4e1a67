// After a finished VTK series, the collection must list exactly the steps
// written and exactly that many step files must exist: a step listed before
// its file is complete, or a file never listed, is a fault. The step files
// are looked for anywhere below the private folder, so that the check does
// not depend on how the series names its folder; hidden files (temporary
// versions of the collection) are the series' own business.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "group_log.h"

namespace korva::fuzz {

inline std::int64_t listed_steps(const char* pvd) {
    std::ifstream in(pvd, std::ios::binary);
    if (!in) broken("the collection is missing after finish");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!text.ends_with("</VTKFile>\n")) broken("the collection is not a complete document");
    std::int64_t count = 0;
    for (std::size_t at = text.find("<DataSet"); at != std::string::npos; at = text.find("<DataSet", at + 1)) ++count;
    return count;
}

// Step files below the current folder.
inline std::int64_t step_files() {
    std::int64_t count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        const std::filesystem::path& p = entry.path();
        if (entry.is_regular_file() && p.extension() == ".vtu" && !p.filename().string().starts_with(".")) ++count;
    }
    return count;
}

inline void check_series(const char* pvd, std::int32_t steps_written) {
    if (listed_steps(pvd) != steps_written) broken("the collection lists another number of steps");
    if (step_files() != steps_written) broken("another number of step files than steps written");
}

}  // namespace korva::fuzz
