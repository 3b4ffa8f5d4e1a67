// One pass over a result file for `info`: the mesh first, then every step's
// number and time handed on as it is read, the range of the heads, and how
// the file ends. No list of steps is kept: a run of a million steps surveys
// in the memory of one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "model/mesh_extent.h"

namespace korva::cli {

struct StepEntry {
    std::int32_t ISTEP = 0;
    double TIME = 0.0;
};

struct FileSurvey {
    std::string title;  // UTF-8, trailing blanks removed (title_utf8)
    std::int32_t NUMNP = 0;
    std::int32_t NUMEL = 0;
    std::int32_t active = 0;
    std::int32_t triangles = 0;  // active or not
    std::int32_t off_mesh = 0;   // active, with a corner that names no node
    std::vector<std::int32_t> materials;  // distinct MAT values, ascending
    // Lengths in the analysis' own units: the file declares none.
    Extent nodes;                      // the nodes with finite coordinates
    std::int32_t nodes_not_finite = 0;
    // The flow region: the active elements whose corners all name nodes
    // with finite coordinates.
    Extent flow_region;
    std::int32_t active_not_finite = 0;  // active, its corners nodes, one of them not finite
    // The step groups read whole; first and last mean something only when
    // there is at least one.
    std::int64_t step_groups = 0;
    StepEntry first_step;
    StepEntry last_step;
    bool complete = false;               // ends exactly after a group
    std::optional<std::string> problem;  // how it ends otherwise
    Range pressure_head;
    Range total_head;
};

// Sees each whole step group, in file order, as it is read.
class StepVisitor {
public:
    virtual void visit(const StepEntry& step) = 0;

protected:
    ~StepVisitor() = default;
};

// The survey in two halves, so that a caller can write what the mesh part
// tells before the steps are read, and nothing when the mesh cannot be read.
class Surveyor {
public:
    // Opens the file and reads its mesh part; throws Failure when either
    // fails.
    explicit Surveyor(const std::string& result);
    ~Surveyor();
    Surveyor(const Surveyor&) = delete;
    Surveyor& operator=(const Surveyor&) = delete;

    // Reads the step groups to the end of the file, handing each to
    // `visitor`. A damaged group ends the survey as its problem; a Failure
    // thrown by the visitor (a write that failed) passes through.
    void read_steps(StepVisitor& visitor);

    const FileSurvey& survey() const { return survey_; }

private:
    class Collector;

    FileSurvey survey_;
    std::unique_ptr<Conversion> conversion_;
};

}  // namespace korva::cli
