// The progress line's share of the file read and its estimate of the time
// left.
#include <gtest/gtest.h>

#include <string>

#include "frontends/cli/progress.h"

namespace korva::cli {
namespace {

TEST(ProgressShare, RoundedDownAndWholeOnlyAtTheEnd) {
    struct Case {
        std::int64_t read;
        std::int64_t size;
        const char* text;
    };
    const Case cases[] = {
        {0, 1000, "0%"},     {9, 1000, "0%"},      {10, 1000, "1%"},   {455, 1000, "45%"},
        {999, 1000, "99%"},  {1000, 1000, "100%"}, {0, 0, "100%"},
        {5'000'000'000, 10'000'000'000, "50%"},  // past 32 bits
    };
    for (const Case& c : cases) EXPECT_EQ(share_text(c.read, c.size), c.text) << c.read << " of " << c.size;
}

TEST(ProgressTimeLeft, EstimatedOnceEnoughIsBehindIt) {
    struct Case {
        double share;
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {0.5, 1.9, ""},                    // too early
        {0.009, 60.0, ""},                 // too little read
        {1.0, 30.0, ""},                   // done
        {0.5, 2.0, "about 2 s left"},
        {0.25, 10.0, "about 30 s left"},
        {0.1, 9.9, "about 89 s left"},
        {0.1, 10.0, "about 2 min left"},   // 90 s
        {0.02, 60.0, "about 49 min left"},
        {0.01, 60.0, "about 2 h left"},    // 99 min
    };
    for (const Case& c : cases) EXPECT_EQ(time_left_text(c.share, c.seconds), c.text) << c.share << ", " << c.seconds;
}

}  // namespace
}  // namespace korva::cli
