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

// The ordinals (1-based) of the groups the filter made of `text` selects,
// in the order they are written: a group held for --every is written at the
// end unless a group written after it dropped it.
std::vector<int> selected(const std::string& text, std::int32_t every, const std::vector<Group>& groups) {
    std::string error;
    std::optional<StepList> list = parse_step_list(text, error);
    EXPECT_TRUE(list.has_value()) << text << ": " << error;
    if (!list) return {};
    const StepSelection selection = StepSelection::by_list(std::move(*list), every);
    StepSelector filter(selection);
    const auto step = std::make_unique<Step>();
    std::vector<int> picked;
    int held = 0;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        step->ISTEP = groups[k].ISTEP;
        const bool last = k + 1 == groups.size();
        const GroupPlace place{last && groups[k].no_group_follows, groups[k].no_group_follows};
        const Decision decision = filter.decide(*step, place);
        if (decision == Decision::Write) picked.push_back(static_cast<int>(k + 1));
        if (decision == Decision::Hold) held = static_cast<int>(k + 1);
    }
    if (filter.holds()) picked.push_back(held);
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
    EXPECT_EQ(filter.decide(*step, GroupPlace{false, false}), Decision::Skip);
    EXPECT_EQ(filter.decide(*step, GroupPlace{false, true}), Decision::Write);
}

// Steps 1..n, the last group ending the file.
std::vector<Group> steps_to(int n) {
    std::vector<Group> groups;
    for (int k = 1; k <= n; ++k) groups.push_back({k, k == n});
    return groups;
}

// Ordinals first, first + step, ... up to `to`, then `last` if not among them.
std::vector<int> every_from(int first, int step, int to, int last) {
    std::vector<int> ordinals;
    for (int k = first; k <= to; k += step) ordinals.push_back(k);
    if (ordinals.empty() || ordinals.back() != last) ordinals.push_back(last);
    return ordinals;
}

// --every keeps the first listed group, every K-th after it, and the last
// listed one, counted over the listed groups and written in file order.
TEST(StepSelection, EveryKeepsTheFirstEveryKthAndTheLast) {
    using V = std::vector<int>;
    struct Case {
        const char* name;
        const char* list;
        std::int32_t every;
        std::vector<Group> groups;
        V expected;
    };
    const Case cases[] = {
        {"K = 1", "all", 1, kFive, {1, 2, 3, 4, 5}},
        {"K = 2 lands on the last", "all", 2, kFive, {1, 3, 5}},
        {"K = 3 adds the last", "all", 3, kFive, {1, 4, 5}},
        {"K beyond the count", "all", 9, kFive, {1, 5}},
        {"one group", "all", 4, steps_to(1), {1}},
        {"two groups", "all", 5, steps_to(2), {1, 2}},
        {"200 steps, K = 20", "all", 20, steps_to(200), every_from(1, 20, 200, 200)},
        {"200 steps, K = 199", "all", 199, steps_to(200), {1, 200}},
        {"200 steps, K = 200", "all", 200, steps_to(200), {1, 200}},
        // The last listed group is not the file's last: held, then written.
        {"a range before the end", "1-100", 20, steps_to(200), every_from(1, 20, 100, 100)},
        {"counted over the range", "2-5", 2, kFive, {2, 4, 5}},
        {"a range that lands", "2-4", 2, kFive, {2, 4}},
        {"numbers", "1,2,4", 2, kFive, {1, 4}},
        {"numbers, last one held", "1,2,3", 2, steps_to(8), {1, 3}},
        {"numbers, held and written", "1,2,3,4", 2, steps_to(8), {1, 3, 4}},
        {"with last", "2,4,last", 2, kFive, {2, 5}},
        {"with last, all held", "1,last", 5, kFive, {1, 5}},
        {"last alone", "last", 3, kFive, {5}},
        {"no listed group", "9", 2, kFive, {}},
        // Repeated numbers: groups 3, 4, 7 hold step 3.
        {"a repeated number", "3", 2, kRepeats, {3, 7}},
        {"repeats, K = 5", "3", 5, kRepeats, {3, 7}},
        {"repeats in a range", "3-4", 2, kRepeats, {3, 6, 7}},
        {"repeats, all", "all", 3, kRepeats, {1, 4, 7}},
        {"repeats, the last listed group not the file's", "10", 2, kRepeats, {5}},
        {"repeats, 1-3", "1-3", 3, kRepeats, {1, 4, 7}},
        {"repeats, 1-3, K = 4", "1-3", 4, kRepeats, {1, 7}},
        {"repeats, 4-10", "4-10", 3, kRepeats, {5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(selected(c.list, c.every, c.groups), c.expected);
    }
}

// A group written after a held one drops it; a later listed group that is
// not a K-th holds in its place.
TEST(StepSelection, AHeldGroupIsReplacedOrDropped) {
    const StepSelection selection = StepSelection::by_list(StepList{.all = true, .last = false, .ranges = {}}, 3);
    StepSelector filter(selection);
    const auto step = std::make_unique<Step>();
    const Decision expected[] = {Decision::Write, Decision::Hold, Decision::Hold, Decision::Write, Decision::Hold};
    const bool holds_after[] = {false, true, true, false, true};
    for (int k = 0; k < 5; ++k) {
        step->ISTEP = k + 1;
        EXPECT_EQ(filter.decide(*step, GroupPlace{}), expected[k]) << k + 1;
        EXPECT_EQ(filter.holds(), holds_after[k]) << k + 1;
    }
    // The file's last group is written at once, never held.
    step->ISTEP = 6;
    EXPECT_EQ(filter.decide(*step, GroupPlace{true, true}), Decision::Write);
    EXPECT_FALSE(filter.holds());
}

// The dialogue's rule holds nothing.
TEST(StepSelection, IselNeverHolds) {
    const StepSelection selection = StepSelection::by_isel(-1);
    StepSelector filter(selection);
    const auto step = std::make_unique<Step>();
    step->ISTEP = 1;
    EXPECT_EQ(filter.decide(*step, GroupPlace{}), Decision::Write);
    EXPECT_FALSE(filter.holds());
}

}  // namespace
}  // namespace korva
