// The steps a picture keeps until the last is read: each reads back as it
// was stored, in any order, and the file holding them has no name in the
// outputs' folder and is closed with the stash.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdint>
#include <memory>

#include "analyses/picture/step_stash.h"
#include "support/output_checks.h"
#include "support/run_program.h"

namespace korva::testing {
namespace {

constexpr std::int32_t kNodes = 5;
constexpr std::int32_t kElements = 3;

// Step k: every value tells its step, its array and its index apart.
void fill(StepValues& step, std::int32_t k) {
    step.ISTEP = k;
    step.TIME = 0.5 * k;
    for (std::int32_t i = 0; i < kNodes; ++i) {
        step.field[i] = 1000.0 * k + i;
        step.P[i] = -1000.0 * k - i;
    }
    for (std::int32_t e = 0; e < kElements; ++e) {
        step.VXE[e] = 100.0 * k + 0.25 * e;
        step.VYE[e] = -100.0 * k - 0.25 * e;
    }
}

int open_descriptors() {
    int count = 0;
    DIR* dir = ::opendir("/proc/self/fd");
    while (dir != nullptr && ::readdir(dir) != nullptr) ++count;
    if (dir != nullptr) ::closedir(dir);
    return count;
}

TEST(StepStash, ReadsBackEveryStepAndLeavesNothingBehind) {
    ScratchDir dir;
    const int descriptors = open_descriptors();
    {
        StepStash stash(dir.path().string(), kNodes, kElements, false);
        auto step = std::make_unique<StepValues>();
        for (std::int32_t k = 1; k <= 4; ++k) {
            fill(*step, k);
            stash.store(*step);
        }
        EXPECT_EQ(stash.count(), 4);
        EXPECT_TRUE(folder_tree(dir.path()).empty());
        auto expected = std::make_unique<StepValues>();
        for (std::int32_t k = 4; k >= 1; --k) {
            SCOPED_TRACE("step " + std::to_string(k));
            fill(*expected, k);
            fill(*step, 99);  // nothing of the step asked for
            stash.load(k - 1, *step);
            EXPECT_EQ(step->ISTEP, k);
            EXPECT_EQ(step->TIME, expected->TIME);
            for (std::int32_t i = 0; i < kNodes; ++i) {
                EXPECT_EQ(step->field[i], expected->field[i]);
                EXPECT_EQ(step->P[i], expected->P[i]);
            }
            for (std::int32_t e = 0; e < kElements; ++e) {
                EXPECT_EQ(step->VXE[e], expected->VXE[e]);
                EXPECT_EQ(step->VYE[e], expected->VYE[e]);
            }
        }
    }
    EXPECT_TRUE(folder_tree(dir.path()).empty());
    EXPECT_EQ(open_descriptors(), descriptors);
}

// A field drawn per element is kept over the elements, more than the nodes
// here: every one reads back, and the nodes' arrays beside it too.
TEST(StepStash, KeepsAFieldPerElementOverTheElements) {
    constexpr std::int32_t kMany = 7;
    ScratchDir dir;
    StepStash stash(dir.path().string(), kNodes, kMany, true);
    auto step = std::make_unique<StepValues>();
    for (std::int32_t k = 1; k <= 2; ++k) {
        for (std::int32_t e = 0; e < kMany; ++e) step->field[e] = 10.0 * k + e;
        for (std::int32_t i = 0; i < kNodes; ++i) step->P[i] = -10.0 * k - i;
        stash.store(*step);
    }
    auto back = std::make_unique<StepValues>();
    stash.load(0, *back);
    for (std::int32_t e = 0; e < kMany; ++e) EXPECT_EQ(back->field[e], 10.0 + e) << e;
    for (std::int32_t i = 0; i < kNodes; ++i) EXPECT_EQ(back->P[i], -10.0 - i) << i;
}

}  // namespace
}  // namespace korva::testing
