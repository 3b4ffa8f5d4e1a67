// The runs of step numbers named in summaries and in "no step matched":
// consecutive numbers fold into a-b, two into "a, b", and a long list keeps
// its first six runs and the latest one with "..." between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/cli/step_numbers.h"

namespace korva::cli {
namespace {

std::string text_of(const std::vector<std::int32_t>& steps) {
    StepNumbers numbers;
    for (const std::int32_t s : steps) numbers.add(s);
    EXPECT_EQ(numbers.count(), static_cast<std::int64_t>(steps.size()));
    return numbers.text();
}

std::vector<std::int32_t> from_to(std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> v;
    for (std::int32_t s = first; s <= last; ++s) v.push_back(s);
    return v;
}

std::vector<std::int32_t> joined(std::initializer_list<std::vector<std::int32_t>> parts) {
    std::vector<std::int32_t> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

TEST(StepNumbers, Runs) {
    EXPECT_EQ(text_of({}), "");
    EXPECT_EQ(text_of({4}), "4");
    EXPECT_EQ(text_of({1, 2}), "1, 2");
    EXPECT_EQ(text_of({1, 2, 3}), "1-3");
    EXPECT_EQ(text_of(joined({from_to(1, 5), {7}, from_to(9, 200)})), "1-5, 7, 9-200");
    EXPECT_EQ(text_of({3, 3}), "3, 3");        // a repeated number is a new run
    EXPECT_EQ(text_of({5, 4, 3}), "5, 4, 3");  // runs only go upwards
    EXPECT_EQ(text_of({0, 1, -1}), "0, 1, -1");
    EXPECT_EQ(text_of({2147483646, 2147483647, -2147483647 - 1}), "2147483646, 2147483647, -2147483648");
}

TEST(StepNumbers, LongListsKeepTheFirstSixRunsAndTheLatest) {
    EXPECT_EQ(text_of({1, 3, 5, 7, 9, 11, 13}), "1, 3, 5, 7, 9, 11, 13");  // nothing left out
    EXPECT_EQ(text_of({1, 3, 5, 7, 9, 11, 13, 15}), "1, 3, 5, 7, 9, 11, ..., 15");
    EXPECT_EQ(text_of(joined({{1, 3, 5, 7, 9, 11, 13, 15}, from_to(17, 500)})), "1, 3, 5, 7, 9, 11, ..., 17-500");
    EXPECT_EQ(text_of(joined({{1, 3, 5, 7, 9}, from_to(11, 12), {20, 30}, from_to(40, 41)})),
              "1, 3, 5, 7, 9, 11, 12, ..., 40, 41");
    // Every second step of a thousand: the count stays exact.
    std::vector<std::int32_t> odd;
    for (std::int32_t s = 1; s < 2000; s += 2) odd.push_back(s);
    EXPECT_EQ(text_of(odd), "1, 3, 5, 7, 9, 11, ..., 1999");
}

}  // namespace
}  // namespace korva::cli
