// `korvaconv info` on files of many steps, through the real binary: the whole
// list in both forms when piped (also past the 64 KiB the text form holds in
// memory), the first ten and last five steps on a terminal, how a cut file
// or stray bytes end the list, and a failed write or an unusable temporary
// folder reported as status 2.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "result_file.h"
#include "support/run_program.h"
#include "support/terminal_run.h"
#include "support/tiny_model.h"

namespace korva::testing {
namespace {

using Args = std::vector<std::string>;

// ---- Fixtures ---------------------------------------------------------------

// Steps 1..n of the tiny model: step k at TIME 60k with P(i) = k*i on nodes
// at Y = 0, 0, 1, so the pressure head runs from 1 to 3n and the total head
// from 1 to 3n + 1. The mesh part takes 212 bytes and each group 112.
std::string many_file(int n) {
    std::vector<fixture::Step> steps;
    for (int k = 1; k <= n; ++k) steps.push_back(tiny_step(k));
    return fixture::encode(tiny_model("MANY STEPS"), steps);
}

std::size_t group_start(int g) { return 212 + 112 * static_cast<std::size_t>(g - 1); }

// What info tells of a file whose steps 1..n were read: the problem is
// empty for a complete file.
struct Told {
    int n;
    std::string problem;
};

std::string text_line(int k) { return "  step " + std::to_string(k) + "  TIME " + std::to_string(60 * k) + "\n"; }

std::string text_lines(int from, int to) {
    std::string text;
    for (int k = from; k <= to; ++k) text += text_line(k);
    return text;
}

std::string text_head(int n) {
    std::string text =
        "title          MANY STEPS\n"
        "nodes          3\n"
        "elements       1 (1 active, 0 inactive; 1 triangle, 0 quadrilaterals)\n"
        "materials      1\n"
        "node extent    x 0 to 1, y 0 to 1 (lengths in the analysis' own units)\n"
        "flow region    x 0 to 1, y 0 to 1\n"
        "step groups    " +
        std::to_string(n);
    if (n == 1) text += ": steps 1 to 1, TIME 60";
    if (n > 1) text += ": steps 1 to " + std::to_string(n) + ", TIME 60 to " + std::to_string(60 * n);
    return text + "\n";
}

std::string text_tail(const Told& t) {
    std::string text = "end            " + (t.problem.empty() ? "complete" : t.problem) + "\n";
    if (t.n == 0) return text + "pressure head  none\ntotal head     none\n";
    return text + "pressure head  min 1, max " + std::to_string(3 * t.n) + "\n" + "total head     min 1, max " +
           std::to_string(3 * t.n + 1) + "\n";
}

std::string text_of(const Told& t) { return text_head(t.n) + text_lines(1, t.n) + text_tail(t); }

std::string json_of(const Told& t) {
    std::string text =
        R"j({"title": "MANY STEPS", "nodes": 3, "elements": 1, "active_elements": 1, )j"
        R"j("active_elements_outside_mesh": 0, "triangles": 1, )j"
        R"j("materials": [1], )j"
        R"j("node_extent": {"x": {"min": 0, "max": 1}, "y": {"min": 0, "max": 1}}, "nodes_not_finite": 0, )j"
        R"j("flow_region_extent": {"x": {"min": 0, "max": 1}, "y": {"min": 0, "max": 1}}, )j"
        R"j("active_elements_not_finite": 0, "steps": [)j";
    for (int k = 1; k <= t.n; ++k) {
        text += (k == 1 ? "" : ", ");
        text += R"j({"step": )j" + std::to_string(k) + R"j(, "time": )j" + std::to_string(60 * k) + "}";
    }
    text += t.problem.empty() ? R"j(], "complete": true, "problem": null, )j"
                              : R"j(], "complete": false, "problem": ")j" + t.problem + R"j(", )j";
    if (t.n == 0) return text + R"j("pressure_head": null, "total_head": null})j" "\n";
    return text + R"j("pressure_head": {"min": 1, "max": )j" + std::to_string(3 * t.n) +
           R"j(}, "total_head": {"min": 1, "max": )j" + std::to_string(3 * t.n + 1) + "}}\n";
}

// ---- Running with standard output on a chosen descriptor ---------------------

// Standard output into a file of `dir`.
RunResult run_to_file(const ScratchDir& dir, const Args& args, const char* tmpdir) {
    const std::string out_path = (dir.path() / ".stdout").string();
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    RunResult r;
    r.status = wait_for(start_with_output(dir, args, out, tmpdir));
    ::close(out);
    r.out = dir.read(".stdout");
    r.err = dir.read(".stderr");
    return r;
}

// ---- The whole list when piped ----------------------------------------------

TEST(InfoSteps, PipedListsEveryStepInBothForms) {
    const std::string whole = many_file(40);
    struct Case {
        const char* name;
        std::string file;
        Told told;
        int status;
    };
    const Case cases[] = {
        {"no step", many_file(0), {0, ""}, 0},
        {"40 steps", whole, {40, ""}, 0},
        // 4000 lines take about 90 KB of text: more than one chunk in memory.
        {"4000 steps", many_file(4000), {4000, ""}, 0},
        {"cut inside the nodal record of group 25",
         whole.substr(0, group_start(25) + 20 + 10),
         {24, "error during read: many.res (record 2 of step group 25 (nodal results), byte offset 2920)"},
         4},
        {"two stray bytes after group 40",
         whole + "\x01\x02",
         {40, "stray bytes after the last step group: many.res (2 bytes at byte offset 4692)"},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        dir.write("many.res", c.file);
        const RunResult text = dir.run_args({"info", "many.res"});
        EXPECT_EQ(text.status, c.status);
        EXPECT_EQ(text.err, "");
        EXPECT_TRUE(text.out == text_of(c.told)) << text.out.substr(0, 2000);
        const RunResult json = dir.run_args({"info", "--json", "many.res"});
        EXPECT_EQ(json.status, c.status);
        EXPECT_EQ(json.err, "");
        EXPECT_TRUE(json.out == json_of(c.told)) << json.out.substr(0, 2000);
    }
}

// ---- The shortened list on a terminal ---------------------------------------

TEST(InfoSteps, TerminalShowsTheFirstTenAndTheLastFive) {
    struct Case {
        int n;
        std::string list;  // the lines between the summary and the end
    };
    const Case cases[] = {
        {0, ""},
        {1, "  step 1  TIME 60\n"},
        {16, text_lines(1, 16)},  // one "more" line would hide a single step
        {17, text_lines(1, 10) + "  ... 2 more ...\n" + text_lines(13, 17)},
        {40,
         "  step 1  TIME 60\n  step 2  TIME 120\n  step 3  TIME 180\n  step 4  TIME 240\n  step 5  TIME 300\n"
         "  step 6  TIME 360\n  step 7  TIME 420\n  step 8  TIME 480\n  step 9  TIME 540\n  step 10  TIME 600\n"
         "  ... 25 more ...\n"
         "  step 36  TIME 2160\n  step 37  TIME 2220\n  step 38  TIME 2280\n  step 39  TIME 2340\n"
         "  step 40  TIME 2400\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        ScratchDir dir;
        dir.write("many.res", many_file(c.n));
        const RunResult r = run_on_terminal(dir, {"info", "many.res"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, text_head(c.n) + c.list + text_tail({c.n, ""}));
    }
}

TEST(InfoSteps, TerminalGetsTheWholeJsonList) {
    ScratchDir dir;
    dir.write("many.res", many_file(40));
    const RunResult r = run_on_terminal(dir, {"info", "--json", "many.res"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, json_of({40, ""}));
}

// ---- Failures after the mesh part --------------------------------------------

TEST(InfoSteps, AFailedWriteIsStatus2InBothForms) {
    ScratchDir dir;
    dir.write("many.res", many_file(4000));
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    for (const Args& args : {Args{"info", "many.res"}, Args{"info", "--json", "many.res"}}) {
        SCOPED_TRACE(args.size());
        const int status = wait_for(start_with_output(dir, args, full));
        EXPECT_EQ(status, 2);
        EXPECT_EQ(dir.read(".stderr"), "korvaconv: error during write: standard output (No space left on device)\n");
    }
    ::close(full);
}

// The text form's list waits for the summary line; beyond one chunk it waits
// in a temporary file, and a folder that cannot hold one is a failure before
// anything is written.
TEST(InfoSteps, AnUnusableTemporaryFolderFailsOnlyALongTextList) {
    ScratchDir dir;
    dir.write("short.res", many_file(40));
    dir.write("long.res", many_file(4000));
    const char* missing = "/nonexistent-korva-folder";

    const RunResult short_list = run_to_file(dir, {"info", "short.res"}, missing);
    EXPECT_EQ(short_list.status, 0);
    EXPECT_EQ(short_list.out, text_of({40, ""}));

    const RunResult json = run_to_file(dir, {"info", "--json", "long.res"}, missing);
    EXPECT_EQ(json.status, 0);
    EXPECT_TRUE(json.out == json_of({4000, ""}));

    const RunResult long_list = run_to_file(dir, {"info", "long.res"}, missing);
    EXPECT_EQ(long_list.status, 2);
    EXPECT_TRUE(long_list.out.empty()) << long_list.out.substr(0, 2000);
    EXPECT_EQ(long_list.err,
              "korvaconv: cannot open file: a temporary file in /nonexistent-korva-folder "
              "(No such file or directory)\n");
}

}  // namespace
}  // namespace korva::testing
