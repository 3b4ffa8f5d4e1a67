// `korvaconv probe --along` through the real binary, on the tiny model
// (tests/support/tiny_model.h): on y = 0 the pressure and total head of
// step k are k(1 + x), the triangle ends at x = 1. The values themselves
// are tested in process (tests/analyses/profile/): here the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/tiny_model.h"

namespace korva::testing {
namespace {

using Args = std::vector<std::string>;

class Profile : public ::testing::Test {
protected:
    void SetUp() override { dir.write("r.res", tiny_file("ALONG", 2)); }

    RunResult probe(Args args) const {
        args.insert(args.begin(), {"probe", "r.res"});
        return dir.run_args(args);
    }

    ScratchDir dir;
};

TEST_F(Profile, WritesTheTableToStandardOutputWithTheOutsideLeftEmpty) {
    const RunResult r = probe({"--along", "B=0,0:1.5,0", "--samples", "4", "-q"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, crlf("distance,x,y,step1.total_head,step2.total_head\n"
                          "0,0,0,1,2\n"
                          "0.5,0.5,0,1.5,3\n"
                          "1,1,0,2,4\n"
                          "1.5,1.5,0,,\n"));
}

// With --plot alone only the chart is written: distance on x, a line per step.
TEST_F(Profile, DrawsTheChartAloneWithoutATable) {
    const RunResult r = probe({"--along", "B=0,0:1.5,0", "--plot", "p.png", "-q"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    ASSERT_TRUE(dir.exists("p.png"));
    EXPECT_EQ(dir.read("p.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

// A chart of more lines than a legend can tell apart is refused, naming
// the way out; the table alone takes any number of steps.
TEST_F(Profile, RefusesAChartOfMoreThanAHundredSteps) {
    dir.write("long.res", tiny_file("ALONG", 101));
    const RunResult chart = dir.run_args({"probe", "long.res", "--along", "B=0,0:1,0", "--plot", "p.png", "-q"});
    EXPECT_EQ(chart.status, 2);
    EXPECT_EQ(chart.err.rfind("korvaconv: a chart draws at most 100 steps: long.res", 0), 0u) << chart.err;
    EXPECT_FALSE(dir.exists("p.png"));
    const RunResult table = dir.run_args({"probe", "long.res", "--along", "B=0,0:1,0", "-o", "t.csv", "-q"});
    EXPECT_EQ(table.status, 0) << table.err;
}

// Usage errors: status 2, the line naming the option, no output.
TEST_F(Profile, RefusesWhatIsNoProfile) {
    const struct {
        const char* name;
        Args args;
        const char* says;
    } cases[] = {
        {"with points", {"--along", "B=0,0:1,0", "--at", "P=0.1,0.1"}, "--at excludes --along"},
        {"long form", {"--along", "B=0,0:1,0", "--long"}, "--long excludes --along"},
        {"one point", {"--along", "B=0,0:1,0", "--samples", "1"}, "--samples"},
        {"not digits", {"--along", "B=0,0:1,0", "--samples", "1e3"}, "--samples"},
        {"too many", {"--along", "B=0,0:1,0", "--samples", "100001"}, "--samples"},
        {"one vertex", {"--along", "B=0,0"}, "--along"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Args args = c.args;
        args.insert(args.end(), {"-o", "out.csv"});
        const RunResult r = probe(args);
        EXPECT_EQ(r.status, 2);
        // The error's line is the last (a usage line may come before it).
        const std::size_t line = r.err.rfind('\n', r.err.size() - 2) + 1;
        EXPECT_EQ(r.err.compare(line, 11, "korvaconv: "), 0) << r.err;
        EXPECT_NE(r.err.find(c.says, line), std::string::npos) << r.err;
        EXPECT_FALSE(dir.exists("out.csv"));
    }
}

}  // namespace
}  // namespace korva::testing
