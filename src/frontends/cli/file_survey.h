// One pass over a result file for `info`: the mesh, every step's number and
// time, the range of the heads, and how the file ends.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace korva::cli {

struct Range {
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    bool empty() const { return min > max; }
    void add(double v) {
        if (v < min) min = v;
        if (v > max) max = v;
    }
};

struct StepEntry {
    std::int32_t ISTEP;
    double TIME;
};

struct FileSurvey {
    std::string title;  // trailing blanks removed
    std::int32_t NUMNP = 0;
    std::int32_t NUMEL = 0;
    std::int32_t active = 0;
    std::int32_t triangles = 0;
    std::vector<std::int32_t> materials;  // distinct MAT values, ascending
    std::vector<StepEntry> steps;
    bool complete = false;               // ends exactly after a group
    std::optional<std::string> problem;  // how it ends otherwise
    Range pressure_head;
    Range total_head;
};

// Throws Failure when the file cannot be opened or its mesh part read.
FileSurvey survey(const std::string& result);

}  // namespace korva::cli
