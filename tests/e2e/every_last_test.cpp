// --every keeps the last selected step, through the real binary: every
// command that reads the steps, a list whose last step is not the file's
// (held until the file is read to its end), and a following that ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "result_file.h"
#include "support/child_run.h"
#include "support/run_program.h"
#include "support/tiny_model.h"

namespace korva::testing {
namespace {

using Args = std::vector<std::string>;

// Steps 1..n of the tiny model, step k at TIME 60k.
std::string steps_to(int n) {
    std::vector<fixture::Step> steps;
    for (int k = 1; k <= n; ++k) steps.push_back(tiny_step(k));
    return fixture::encode(tiny_model("EVERY"), steps);
}

// The first field of every CSV row after the header: the step numbers.
std::string csv_steps(const std::string& csv) {
    std::string steps;
    std::size_t at = csv.find('\n');
    while (at != std::string::npos && at + 1 < csv.size()) {
        const std::size_t comma = csv.find(',', at + 1);
        if (!steps.empty()) steps += ' ';
        steps.append(csv, at + 1, comma - at - 1);
        at = csv.find('\n', at + 1);
    }
    return steps;
}

std::size_t count_of(const std::string& text, const std::string& word) {
    std::size_t n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

// Of steps 1..5 --every 3 selects 1 and 4 and, being the last, 5.
TEST(EveryKeepsTheLast, EveryCommandAndProduct) {
    struct Case {
        const char* name;
        Args args;
        const char* csv;  // the CSV written, "" for none
    };
    const Case cases[] = {
        {"Tecplot", {"convert", "r.res", "out.plt", "--every", "3"}, ""},
        {"VTK series", {"convert", "r.res", "out.pvd", "--every", "3"}, ""},
        {"probe", {"probe", "r.res", "--node", "1", "--every", "3", "-o", "p.csv"}, "p.csv"},
        {"flux", {"flux", "r.res", "--line", "a=0.25,0.1:0.25,0.5", "--every", "3", "-o", "f.csv"}, "f.csv"},
        {"plot", {"plot", "r.res", "out.pdf", "--steps", "all", "--every", "3"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        dir.write("r.res", steps_to(5));
        const RunResult r = dir.run_args(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.rfind("korvaconv: wrote 3 steps (1, 4, 5; TIME 60 to 300) of r.res to ", 0), 0u) << r.err;
        if (*c.csv != '\0') {
            EXPECT_EQ(csv_steps(dir.read(c.csv)), "1 4 5");
        }
    }
    ScratchDir dir;
    dir.write("r.res", steps_to(5));
    ASSERT_EQ(dir.run_args({"convert", "r.res", "out.plt", "--every", "3", "-q"}).status, 0);
    const std::string plt = dir.read("out.plt");
    EXPECT_EQ(count_of(plt, "TITTLE"), 3u);
    for (const char* time : {"TIME=  6.0000E+01", "TIME=  2.4000E+02", "TIME=  3.0000E+02"}) {
        EXPECT_NE(plt.find(time), std::string::npos) << time;
    }
}

// Steps 1-4 of 1..8: 1 and 3 are K-ths, 4 is held past steps 5-8 and
// written at the end; 20 of 200 steps: 1, 21, ..., 181 and 200.
TEST(EveryKeepsTheLast, TheLastListedStepNotTheFilesLast) {
    struct Case {
        const char* name;
        int steps;
        Args args;
        const char* summary;
        const char* csv;
    };
    const Case cases[] = {
        {"a range before the end", 8, {"probe", "r.res", "--node", "1", "--steps", "1-4", "--every", "2"},
         "korvaconv: wrote 3 steps (1, 3, 4; TIME 60 to 240)", "1 3 4"},
        {"200 steps", 200, {"probe", "r.res", "--node", "1", "--every", "20"},
         "korvaconv: wrote 11 steps (1, 21, 41, 61, 81, 101, ..., 200; TIME 60 to 12000)",
         "1 21 41 61 81 101 121 141 161 181 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        dir.write("r.res", steps_to(c.steps));
        Args args = c.args;
        args.insert(args.end(), {"-o", "p.csv"});
        const RunResult r = dir.run_args(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.rfind(c.summary, 0), 0u) << r.err;
        EXPECT_EQ(csv_steps(dir.read("p.csv")), c.csv);
    }
}

// Following, the last selected group is written when the following ends:
// steps 1-4 with --every 2 hold step 4 until the idle time passes.
TEST(EveryKeepsTheLast, AFollowingWritesItWhenItEnds) {
    ScratchDir dir;
    dir.write("r.res", steps_to(4));
    const RunResult r = run_child(dir.path(), {"convert", "r.res", "f.plt", "--follow", "--idle", "1", "--every", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("wrote 3 steps (1, 3, 4; TIME 60 to 240)"), std::string::npos) << r.err;
    ASSERT_EQ(dir.run_args({"convert", "r.res", "plain.plt", "--steps", "1,3,4", "-q"}).status, 0);
    EXPECT_TRUE(dir.read("f.plt") == dir.read("plain.plt"));
}

}  // namespace
}  // namespace korva::testing
