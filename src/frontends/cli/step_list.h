// The --steps list of the command line and the filter it makes:
//   all                   every group (the default)
//   last                  the last complete group of the file
//   1,5,10-20,last        step numbers, inclusive ranges and `last`, mixed
// A step number selects every group with that ISTEP. --every K then keeps
// the first of the selected groups and every K-th after it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/conversion.h"

namespace korva::cli {

struct StepRange {
    std::int32_t first = 0;
    std::int32_t last = 0;
};

struct StepList {
    bool all = false;
    bool last = false;
    std::vector<StepRange> ranges;
};

// The list, or nullopt with `error` saying what is wrong.
std::optional<StepList> parse_step_list(std::string_view text, std::string& error);

class StepListFilter final : public StepFilter {
public:
    StepListFilter(StepList list, std::int32_t every) : list_(std::move(list)), every_(every) {}
    bool selects(const Step& step, const GroupPlace& place) override;

private:
    bool listed(std::int32_t ISTEP, const GroupPlace& place) const;

    StepList list_;
    std::int32_t every_;
    std::int64_t matched_ = 0;
};

}  // namespace korva::cli
