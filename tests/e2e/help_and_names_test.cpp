// What the command line shows people: option help that reads as a list
// (a description beside each option, no "Needs:" notes run into the name),
// and the summary line showing names escaped, as the failure lines do, so
// that a terminal never obeys an escape sequence in a file name.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "result_file.h"
#include "support/run_program.h"
#include "support/tiny_model.h"

namespace korva::testing {
namespace {

using Args = std::vector<std::string>;

// The help line of `option`: the one that starts with it.
std::string help_line(const std::string& help, const std::string& option) {
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  " + option, 0) == 0) return line;
    }
    return {};
}

TEST(HelpAndNames, IdleHelpReadsOnItsOwnLine) {
    ScratchDir dir;
    for (const char* command : {"convert", "plot"}) {
        SCOPED_TRACE(command);
        const RunResult r = dir.run_args({"help", command});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.find("Needs:"), std::string::npos) << r.out;
        const std::string idle = help_line(r.out, "--idle");
        // The name, then the description in its column on the same line.
        EXPECT_EQ(idle.rfind("  --idle SECONDS ", 0), 0u) << idle;
        EXPECT_NE(idle.find("With --follow only: end the following after SECONDS without a new byte (default 300)"),
                  std::string::npos)
            << idle;
    }
    // The need is still enforced.
    dir.write("r.res", fixture::encode(tiny_model("T"), {tiny_step(1)}));
    const RunResult alone = dir.run_args({"convert", "r.res", "o.plt", "--idle", "5"});
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("--idle requires --follow"), std::string::npos) << alone.err;
}

TEST(HelpAndNames, SummaryShowsNamesEscaped) {
    const std::string result = "r\x1b[31m.res";
    const std::string shown_result = "r\\x1B[31m.res";
    struct Case {
        const char* name;
        Args args;
        std::string shown_output;
    };
    const Case cases[] = {
        {"convert", {"convert", result, "o\x1b]0;x\x07.plt"}, "o\\x1B]0;x\\x07.plt ("},
        {"a series", {"convert", result, "s\x1b[2J.pvd"}, "s\\x1B[2J.pvd and its step files ("},
        {"probe", {"probe", result, "--node", "1", "-o", "p\x1b[2J.csv"}, "p\\x1B[2J.csv ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        dir.write(result, fixture::encode(tiny_model("T"), {tiny_step(1)}));
        const RunResult r = dir.run_args(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\x07'), std::string::npos) << r.err;
        EXPECT_EQ(r.err.rfind("korvaconv: wrote 1 step (1; TIME 60) of " + shown_result + " to " + c.shown_output, 0),
                  0u)
            << r.err;
    }
}

}  // namespace
}  // namespace korva::testing
