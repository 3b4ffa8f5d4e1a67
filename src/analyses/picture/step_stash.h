// The values of the steps to draw, kept aside until the last is read: the
// colour scale is the same on every page, so no page can be drawn before
// the range over all of them is known. They go to a file without a name
// (gone with the run, whatever ends it), so that memory stays the same
// whatever the number of steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/descriptor.h"
#include "model/capacity.h"

namespace korva {

// One step as a picture shows it.
struct StepValues {
    std::int32_t ISTEP = 0;
    double TIME = 0.0;
    NodeArray<double> field{};  // the field drawn, per node or per element (field_per_element); unused for materials
    NodeArray<double> P{};      // pressure head, per node
    NodeArray<double> VXE{};    // velocity, per element
    NodeArray<double> VYE{};
};

class StepStash {
public:
    // The file is made in `folder`, the outputs' own, where there is room
    // for them (a scratch file: it has no name there). The field is kept
    // per element when `field_per_element`, else per node.
    StepStash(const std::string& folder, std::int32_t nodes, std::int32_t elements, bool field_per_element);
    StepStash(const StepStash&) = delete;
    StepStash& operator=(const StepStash&) = delete;

    void store(const StepValues& step);
    void load(std::int64_t index, StepValues& into) const;
    std::int64_t count() const { return count_; }

private:
    std::size_t record_size() const;

    Descriptor fd_;
    std::size_t nodes_;
    std::size_t elements_;
    std::size_t field_values_;
    std::int64_t count_ = 0;
};

}  // namespace korva
