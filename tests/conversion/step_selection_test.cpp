// The --steps list: what it accepts, what it refuses, and which groups the
// filter made of it lets through, --every included.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conversion/step_selection.h"

namespace korva {
namespace {

// A list as text that compares whole: "all", "last" and "a-b" runs, joined.
std::string rendered(const StepList& list) {
    if (list.all) return "all";
    std::string text;
    for (const StepRange& r : list.ranges) {
        if (!text.empty()) text += ',';
        text += std::to_string(r.first);
        text += '-';
        text += std::to_string(r.last);
    }
    if (list.last) text += text.empty() ? "last" : ",last";
    return text;
}

TEST(StepListParse, AcceptedLists) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"all", "all"},
        {"  all\t", "all"},
        {"last", "last"},
        {"1", "1-1"},
        {"0", "0-0"},
        {"1,5,10-20", "1-1,5-5,10-20"},
        {" 3 , 4-4 ,last", "3-3,4-4,last"},
        {"last,2", "2-2,last"},
        {"7,7", "7-7,7-7"},
        {"1 - 3", "1-3"},
        {"007", "7-7"},
        {"0000000000012", "12-12"},
        {"2147483647", "2147483647-2147483647"},
        {"0-2147483647", "0-2147483647"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<StepList> list = parse_step_list(c.text, error);
        ASSERT_TRUE(list.has_value()) << '"' << c.text << "\": " << error;
        EXPECT_EQ(rendered(*list), c.expected) << '"' << c.text << '"';
    }
}

TEST(StepListParse, RefusedListsSayWhy) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "an empty item"},
        {"   ", "an empty item"},
        {",", "an empty item"},
        {"1,", "an empty item"},
        {",1", "an empty item"},
        {"1,,2", "an empty item"},
        {"a", "not a step number or range: a"},
        {"5-3", "a range that runs backwards: 5-3"},
        {"1-", "not a step number or range: 1-"},
        {"-1", "not a step number or range: -1"},
        {"+1", "not a step number or range: +1"},
        {"2147483648", "not a step number or range: 2147483648"},
        {"99999999999999999999999", "not a step number or range: 99999999999999999999999"},
        {"1-2147483648", "not a step number or range: 1-2147483648"},
        {"1--2", "not a step number or range: 1--2"},
        {"1-2-3", "not a step number or range: 1-2-3"},
        {"1 2", "not a step number or range: 1 2"},
        {"1.5", "not a step number or range: 1.5"},
        {"0x10", "not a step number or range: 0x10"},
        {"LAST", "not a step number or range: LAST"},
        // `all` stands only alone.
        {"all,1", "not a step number or range: all"},
        {"1,all", "not a step number or range: all"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_step_list(c.text, error).has_value()) << '"' << c.text << '"';
        EXPECT_EQ(error, c.error) << '"' << c.text << '"';
    }
}

// One group of the file as the filter sees it.
struct Group {
    std::int32_t ISTEP;
    bool no_group_follows = false;
};

// The ordinals (1-based) of the groups the filter made of `text` selects.
std::vector<int> selected(const std::string& text, std::int32_t every, const std::vector<Group>& groups) {
    std::string error;
    std::optional<StepList> list = parse_step_list(text, error);
    EXPECT_TRUE(list.has_value()) << text << ": " << error;
    if (!list) return {};
    const StepSelection selection = StepSelection::by_list(std::move(*list), every);
    StepSelector filter(selection);
    const auto step = std::make_unique<Step>();
    std::vector<int> picked;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        step->ISTEP = groups[k].ISTEP;
        const bool last = k + 1 == groups.size();
        const GroupPlace place{last && groups[k].no_group_follows, groups[k].no_group_follows};
        if (filter.selects(*step, place)) picked.push_back(static_cast<int>(k + 1));
    }
    return picked;
}

// Steps 1 to 5, the last group ending the file.
const std::vector<Group> kFive = {{1}, {2}, {3}, {4}, {5, true}};
// A restarted analysis: step 3 written twice, steps out of order after it.
const std::vector<Group> kRepeats = {{1}, {2}, {3}, {3}, {10}, {4}, {3, true}};

TEST(StepSelection, NumbersAndRanges) {
    using V = std::vector<int>;
    EXPECT_EQ(selected("all", 1, kFive), (V{1, 2, 3, 4, 5}));
    EXPECT_EQ(selected("2", 1, kFive), (V{2}));
    EXPECT_EQ(selected("2-4", 1, kFive), (V{2, 3, 4}));
    EXPECT_EQ(selected("5,1", 1, kFive), (V{1, 5}));  // file order, not list order
    EXPECT_EQ(selected("1-2,2-3", 1, kFive), (V{1, 2, 3}));  // overlaps select once
    EXPECT_EQ(selected("6-9", 1, kFive), V{});
    EXPECT_EQ(selected("0", 1, kFive), V{});
}

TEST(StepSelection, NumberSelectsEveryGroupWithIt) {
    using V = std::vector<int>;
    EXPECT_EQ(selected("3", 1, kRepeats), (V{3, 4, 7}));
    EXPECT_EQ(selected("3-4", 1, kRepeats), (V{3, 4, 6, 7}));
    EXPECT_EQ(selected("10", 1, kRepeats), (V{5}));
    EXPECT_EQ(selected("5-9", 1, kRepeats), V{});
}

TEST(StepSelection, LastIsTheGroupAfterWhichNoneCanStart) {
    using V = std::vector<int>;
    EXPECT_EQ(selected("last", 1, kFive), (V{5}));
    EXPECT_EQ(selected("1,last", 1, kFive), (V{1, 5}));
    EXPECT_EQ(selected("5,last", 1, kFive), (V{5}));  // named twice, written once
    // Only the last group counts, not other groups with its number.
    EXPECT_EQ(selected("last", 1, kRepeats), (V{7}));
    // Stray bytes after the last group (too few to start another): still last.
    StepList list;
    list.last = true;
    const StepSelection selection = StepSelection::by_list(list, 1);
    StepSelector filter(selection);
    const auto step = std::make_unique<Step>();
    step->ISTEP = 8;
    EXPECT_FALSE(filter.selects(*step, GroupPlace{false, false}));
    EXPECT_TRUE(filter.selects(*step, GroupPlace{false, true}));
}

TEST(StepSelection, EveryKeepsTheFirstAndEveryKthAfterIt) {
    using V = std::vector<int>;
    EXPECT_EQ(selected("all", 1, kFive), (V{1, 2, 3, 4, 5}));
    EXPECT_EQ(selected("all", 2, kFive), (V{1, 3, 5}));
    EXPECT_EQ(selected("all", 3, kFive), (V{1, 4}));
    EXPECT_EQ(selected("all", 9, kFive), (V{1}));
    // Counted over the selected groups, not over the file.
    EXPECT_EQ(selected("2-5", 2, kFive), (V{2, 4}));
    EXPECT_EQ(selected("3", 2, kRepeats), (V{3, 7}));
    EXPECT_EQ(selected("2,4,last", 2, kFive), (V{2, 5}));
}

}  // namespace
}  // namespace korva
