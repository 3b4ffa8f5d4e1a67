// `convert --follow` beside an analysis that still writes: the test appends
// step groups to the result file while korvaconv runs as a child process,
// and after each append waits (with a generous bound, never a measured
// time) until the products hold exactly the complete steps.
//
// What "exactly the complete steps" means for a text product is the file a
// plain conversion makes of the result file cut after those groups; the
// plain conversions' own text is checked by hand in the products' end-to-end
// tests. The VTK series is read back with VTK's reader.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "products/vtu/vtu_case.h"
#include "result_file.h"
#include "support/child_run.h"
#include "support/run_program.h"
#include "support/tiny_model.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
using testing::ChildRun;
using testing::eventually;
using testing::ScratchDir;

const fixture::Model kModel = testing::tiny_model("FOLLOWED RUN");

std::string mesh_bytes() { return testing::tiny_mesh_bytes(kModel.title); }
std::string group_bytes(int k) { return testing::tiny_group_bytes(k); }

// The result file as the analysis leaves it after `groups` steps.
std::string file_with(int groups) {
    std::string bytes = mesh_bytes();
    for (int k = 1; k <= groups; ++k) bytes += group_bytes(k);
    return bytes;
}

void append(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.flush().good());
}

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "(missing)";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The command that writes `output` from run.res: a conversion unless told.
std::vector<std::string> command_for(const std::string& output) { return {"convert", "run.res", output}; }

// The outputs of a plain run of `command` over the file cut after `groups`
// steps.
std::map<std::string, std::string> plain_outputs(const std::vector<std::string>& outputs, int groups,
                                                 std::vector<std::string> command) {
    ScratchDir ref;
    ref.write("run.res", file_with(groups));
    command.push_back("-q");
    const testing::RunResult run = ref.run_args(command);
    EXPECT_EQ(run.status, 0) << run.err;
    std::map<std::string, std::string> files;
    for (const std::string& name : outputs) files[name] = ref.read(name);
    return files;
}

// Waits until every output holds what a plain run of `command` (a
// conversion unless told) over `groups` steps writes; the names of those
// that never did.
std::string wait_for_steps(const fs::path& dir, const std::vector<std::string>& outputs, int groups,
                           const std::vector<std::string>& command = {}) {
    const std::map<std::string, std::string> want =
        plain_outputs(outputs, groups, command.empty() ? command_for(outputs.front()) : command);
    const auto all_equal = [&] {
        for (const auto& [name, text] : want) {
            if (contents(dir / name) != text) return false;
        }
        return true;
    };
    if (eventually(all_equal)) return {};
    std::string differ;
    for (const auto& [name, text] : want) {
        if (contents(dir / name) != text) differ += name + " ";
    }
    return differ;
}

std::vector<std::string> follow_args(std::vector<std::string> command, std::vector<std::string> more = {}) {
    command.insert(command.end(), {"--follow", "--idle", "120"});
    command.insert(command.end(), more.begin(), more.end());
    return command;
}

std::vector<std::string> follow_args(const std::string& output, std::vector<std::string> more = {}) {
    return follow_args(command_for(output), std::move(more));
}

const std::vector<std::string> kTimedLooks{"KORVACONV_FOLLOW_TIMED=1"};

// ---- every text product and table, step by step -----------------------------

struct ProductCase {
    const char* label;
    std::vector<std::string> outputs;  // the first is the OUTPUT argument
    std::vector<std::string> command = {};  // without --follow; none: convert run.res OUTPUT
};

class FollowedProduct : public ::testing::TestWithParam<ProductCase> {};

TEST_P(FollowedProduct, HoldsExactlyTheCompleteStepsAfterEachAppend) {
    // ThreadSanitizer holds a signal back until the thread passes one of its
    // own safe points; a follow waiting for the file to grow may not reach
    // one before the test gives up, so the runs ended by a signal are left
    // to the other builds.
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "signals are deferred under ThreadSanitizer";
#endif

    const ProductCase& c = GetParam();
    for (const bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "timed looks" : "inotify");
        ScratchDir dir;
        dir.write("run.res", file_with(2));
        const std::vector<std::string> command = c.command.empty() ? command_for(c.outputs.front()) : c.command;
        ChildRun run(dir.path(), follow_args(command), timed ? kTimedLooks : std::vector<std::string>{});
        EXPECT_EQ(wait_for_steps(dir.path(), c.outputs, 2, command), "");
        for (int k = 3; k <= 4; ++k) {
            append(dir.path() / "run.res", group_bytes(k));
            EXPECT_EQ(wait_for_steps(dir.path(), c.outputs, k, command), "") << "after step " << k;
        }
        run.send(SIGTERM);
        const testing::RunResult end = run.finish();
        EXPECT_EQ(end.status, 0) << end.err;
        EXPECT_NE(end.err.find("wrote 4 steps"), std::string::npos) << end.err;
        EXPECT_NE(end.err.find("following until SIGTERM"), std::string::npos) << end.err;
        EXPECT_EQ(wait_for_steps(dir.path(), c.outputs, 4, command), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Products, FollowedProduct,
                         ::testing::Values(ProductCase{"tecplot", {"run.plt"}}, ProductCase{"restart", {"run.rst"}},
                                           ProductCase{"neutral", {"run.neu"}},
                                           ProductCase{"atlas", {"run.msh", "run.pst"}},
                                           ProductCase{"probe",
                                                       {"run.csv"},
                                                       {"probe", "run.res", "--node", "1", "--at", "P=0.25,0.25",
                                                        "--field", "total_head,velocity", "-o", "run.csv"}},
                                           ProductCase{"flux",
                                                       {"run.csv"},
                                                       {"flux", "run.res", "--line", "L=0.25,0:0.25,0.5", "-o", "run.csv"}}),
                         [](const auto& product) { return std::string(product.param.label); });

// ---- groups written in pieces ------------------------------------------------

// (A group written in pieces, each looked at: tests/conversion/follow_order_test.cpp.)

// A stop while a group is half written: the product keeps the complete steps.
TEST(Follow, SignalDuringAPartGroupLeavesTheCompleteSteps) {
    // ThreadSanitizer holds a signal back until the thread passes one of its
    // own safe points; a follow waiting for the file to grow may not reach
    // one before the test gives up, so the runs ended by a signal are left
    // to the other builds.
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "signals are deferred under ThreadSanitizer";
#endif

    ScratchDir dir;
    dir.write("run.res", file_with(2));
    ChildRun run(dir.path(), follow_args("run.rst"));
    EXPECT_EQ(wait_for_steps(dir.path(), {"run.rst"}, 2), "");
    append(dir.path() / "run.res", group_bytes(3).substr(0, 50));
    run.send(SIGTERM);
    const testing::RunResult end = run.finish();
    EXPECT_EQ(end.status, 0) << end.err;
    EXPECT_EQ(end.err.find("warning"), std::string::npos) << end.err;
    EXPECT_EQ(wait_for_steps(dir.path(), {"run.rst"}, 2), "");
}

// ---- how a following ends ---------------------------------------------------

TEST(Follow, EndsWhenTheFileStopsGrowing) {
    ScratchDir dir;
    dir.write("run.res", file_with(3));
    rusage before{};
    ::getrusage(RUSAGE_CHILDREN, &before);
    const testing::RunResult end =
        testing::run_child(dir.path(), {"convert", "run.res", "run.plt", "--follow", "--idle", "2"});
    rusage after{};
    ::getrusage(RUSAGE_CHILDREN, &after);
    EXPECT_EQ(end.status, 0) << end.err;
    EXPECT_NE(end.err.find("wrote 3 steps"), std::string::npos) << end.err;
    EXPECT_NE(end.err.find("following until 2 s without growth"), std::string::npos) << end.err;
    EXPECT_EQ(wait_for_steps(dir.path(), {"run.plt"}, 3), "");
    // Two quiet seconds of waiting: a busy loop would use about that much
    // processor time, a blocked wait next to none (the bound is generous).
    const auto used = [](const rusage& r) {
        return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
               static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    };
    EXPECT_LT(used(after) - used(before), 0.5);
}

// (The idle time ending inside a group, a cut file: tests/conversion/follow_order_test.cpp.)

// A new analysis under the same name: its steps never join the earlier ones.
TEST(Follow, ANewFileUnderTheNameEndsItWithStatus4) {
    struct Change {
        const char* label;
        const char* says;
        void (*make)(const fs::path& result);
    };
    const Change changes[] = {
        {"cut shorter", "result file cut shorter while following",
         [](const fs::path& result) {
             // A new analysis opening the same file: emptied, then the new mesh.
             const int fd = ::open(result.c_str(), O_WRONLY | O_TRUNC);
             ASSERT_GE(fd, 0);
             const std::string bytes = mesh_bytes();
             ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
             ::close(fd);
         }},
        {"replaced", "result file replaced while following",
         [](const fs::path& result) {
             const fs::path fresh = result.string() + ".new";
             std::ofstream(fresh, std::ios::binary) << file_with(5);
             fs::rename(fresh, result);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.label);
        for (const bool timed : {false, true}) {
            ScratchDir dir;
            dir.write("run.res", file_with(2));
            ChildRun run(dir.path(), follow_args("run.plt"), timed ? kTimedLooks : std::vector<std::string>{});
            EXPECT_EQ(wait_for_steps(dir.path(), {"run.plt"}, 2), "");
            change.make(dir.path() / "run.res");
            const testing::RunResult end = run.finish();
            EXPECT_EQ(end.status, 4) << end.err;
            EXPECT_NE(end.err.find(change.says), std::string::npos) << end.err;
            EXPECT_EQ(wait_for_steps(dir.path(), {"run.plt"}, 2), "");
        }
    }
}

// ---- selections and refusals --------------------------------------------------

TEST(Follow, StepsAndEveryApplyToArrivingSteps) {
    // ThreadSanitizer holds a signal back until the thread passes one of its
    // own safe points; a follow waiting for the file to grow may not reach
    // one before the test gives up, so the runs ended by a signal are left
    // to the other builds.
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "signals are deferred under ThreadSanitizer";
#endif

    ScratchDir dir;
    dir.write("run.res", file_with(1));
    ChildRun run(dir.path(), follow_args("run.plt", {"--steps", "2-9", "--every", "2"}));
    for (int k = 2; k <= 6; ++k) append(dir.path() / "run.res", group_bytes(k));
    // Steps 2, 4 and 6 of 2-6 (6 a K-th: no step is held for the end): what
    // a plain run selects from the same file.
    ScratchDir ref;
    ref.write("run.res", file_with(6));
    ASSERT_EQ(ref.run_args({"convert", "run.res", "run.plt", "--steps", "2-9", "--every", "2", "-q"}).status, 0);
    const std::string want = ref.read("run.plt");
    EXPECT_TRUE(eventually([&] { return contents(dir.path() / "run.plt") == want; }));
    run.send(SIGTERM);
    const testing::RunResult end = run.finish();
    EXPECT_EQ(end.status, 0) << end.err;
    EXPECT_NE(end.err.find("wrote 3 steps (2, 4, 6;"), std::string::npos) << end.err;
}

TEST(Follow, RefusesWhatCannotBeFollowed) {
    struct Refusal {
        std::vector<std::string> args;
        const char* says;
    };
    const Refusal refusals[] = {
        {{"convert", "run.res", "run.plt", "--follow", "--steps", "last"}, "--steps last cannot be followed"},
        {{"convert", "run.res", "run.plt", "--follow", "--steps", "1,last"}, "--steps last cannot be followed"},
        {{"convert", "run.res", "one.vtu", "--follow"}, "a .vtu output holds one step"},
        {{"convert", "run.res", "run.plt", "--idle", "5"}, "--idle requires --follow"},
        {{"convert", "run.res", "run.plt", "--follow", "--idle", "0"}, "--idle: Value 0 not in range"},
    };
    for (const Refusal& refusal : refusals) {
        ScratchDir dir;
        dir.write("run.res", file_with(1));
        const testing::RunResult run = dir.run_args(refusal.args);
        EXPECT_EQ(run.status, 2) << refusal.says;
        EXPECT_NE(run.err.find(refusal.says), std::string::npos) << run.err;
        EXPECT_FALSE(dir.exists("run.plt"));
    }
}

// ---- the VTK series ---------------------------------------------------------

int listed_steps(const fs::path& pvd) {
    const std::string text = contents(pvd);
    int count = 0;
    for (std::size_t at = text.find("<DataSet"); at != std::string::npos; at = text.find("<DataSet", at + 1)) ++count;
    return count;
}

TEST(Follow, SeriesReadBackByVtkAfterEachStep) {
    // ThreadSanitizer holds a signal back until the thread passes one of its
    // own safe points; a follow waiting for the file to grow may not reach
    // one before the test gives up, so the runs ended by a signal are left
    // to the other builds.
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "signals are deferred under ThreadSanitizer";
#endif

    if (!testing::vtk_available()) GTEST_SKIP() << "/usr/bin/python3 cannot import VTK (install python3-vtk9)";
    ScratchDir dir;
    dir.write("run.res", file_with(1));
    ChildRun run(dir.path(), follow_args("run.pvd"));
    std::vector<fixture::Step> listed{testing::tiny_step(1)};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        if (k > 1) {
            append(dir.path() / "run.res", group_bytes(k));
            listed.push_back(testing::tiny_step(k));
        }
        ASSERT_TRUE(eventually([&] { return listed_steps(dir.path() / "run.pvd") == k; }));
        const fs::path json = dir.path() / "case.json";
        std::ofstream(json) << testing::describe_case(dir.path() / "run.pvd", kModel, listed);
        EXPECT_EQ(testing::run_checker(json), "");
    }
    run.send(SIGTERM);
    EXPECT_EQ(run.finish().status, 0);
}

}  // namespace
}  // namespace korva
