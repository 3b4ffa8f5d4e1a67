// Every output of `korvaconv convert` holds whole steps of one run and
// nothing of another, run through the real binary (with the file-system fault
// shim preloaded where a run is to be disturbed): a second run on an output
// being written is refused at once and harms nothing, a failing close or
// write is a failure (never a success) that leaves only listed step files, a
// run stopped by a signal leaves its first whole steps, which the next run
// over the same output takes over, and a run that converts fewer steps, or
// none, leaves nothing of an earlier run's steps.
//
// The shim holds a chosen write until the test releases it, so the test
// knows the run is in the middle of its output when it acts; nothing here
// depends on how fast anything runs.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "result_file.h"
#include "support/child_run.h"
#include "support/output_checks.h"
#include "support/run_program.h"
#include "support/tiny_model.h"

namespace korva::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;
using Names = std::set<std::string>;

// ---- Fixtures ---------------------------------------------------------------

std::string tiny_file(int steps) { return korva::testing::tiny_file("DISTURBED", steps); }

// About 34 KB of Tecplot text per step: 40 steps take several writes of the
// output buffer, so a run can be held between two of them.
constexpr int kGridSteps = 40;
std::string grid_file() {
    const fixture::Model model = fixture::make_grid(300, 280);
    std::vector<fixture::Step> list;
    for (int k = 1; k <= kGridSteps; ++k) list.push_back(fixture::make_step(model, k, 3600.0 * k));
    return fixture::encode(model, list);
}

// Another mesh, so that products of an earlier run differ from this one's.
std::string earlier_file(int steps) {
    const fixture::Model model = fixture::make_grid(40, 30);
    std::vector<fixture::Step> list;
    for (int k = 1; k <= steps; ++k) list.push_back(fixture::make_step(model, k, 600.0 * k));
    return fixture::encode(model, list);
}

// 0 while the file is missing.
std::uintmax_t size_of(const fs::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

// ---- Two runs on one output ------------------------------------------------------

TEST(WholeStepsOfOneRun, SecondRunOnAnOutputBeingWrittenIsRefusedAtOnce) {
    struct Case {
        const char* output;
        const char* held;    // the writes held, by path pattern
        int free_writes;     // let through before the hold
        const char* visible; // a file that shows the first run is holding its outputs
        bool wait_for_bytes; // ... once it has bytes (else once it exists)
    };
    const Case cases[] = {
        {"out.plt", "*/out.plt", 1, "out.plt", true},
        {"x.msh", "*/x.pst", 1, "x.pst", true},
        {"o.pvd", "*/o/o_*.vtu", 0, "o/o_000001.vtu", false},
    };
    const std::string result = grid_file();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        ScratchDir dir;
        dir.write("r.res", result);
        WriteHold hold(c.held, c.free_writes);
        ChildRun first(dir.path(), convert_args({c.output, "-q"}), with_fault_shim(hold.environment()));
        const fs::path visible = dir.path() / c.visible;
        ASSERT_TRUE(eventually([&] { return c.wait_for_bytes ? size_of(visible) > 0 : fs::exists(visible); }))
            << "the first run never wrote " << c.visible;

        const Names during = folder_tree(dir.path());
        const RunResult second = convert_in(dir, {c.output, "-q"});
        EXPECT_EQ(second.status, 2);
        EXPECT_EQ(second.err, "korvaconv: output is being written by another run: " + std::string(c.output) + "\n");
        EXPECT_EQ(folder_tree(dir.path()), during);

        hold.release();
        const RunResult r = first.finish();
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const auto reference = lone_run(result, {c.output, "-q"});
        expect_products_of(dir, *reference);
        EXPECT_EQ(folder_tree(dir.path()), folder_tree(reference->path()));
    }
}

// ---- Failing close and write -------------------------------------------------------

TEST(WholeStepsOfOneRun, FailingCloseOrWriteOfATextProductIsAFailure) {
    struct Case {
        const char* output;
        const char* fault;  // the shim's setting
        const char* line;
    };
    const Case cases[] = {
        {"c.plt", "KORVA_TEST_FAIL_CLOSE=*/c.plt", "error during write: c.plt (Input/output error)"},
        {"c.rst", "KORVA_TEST_FAIL_CLOSE=*/c.rst", "error during write: c.rst (Input/output error)"},
        {"c.neu", "KORVA_TEST_FAIL_CLOSE=*/c.neu", "error during write: c.neu (Input/output error)"},
        {"x.msh", "KORVA_TEST_FAIL_CLOSE=*/x.msh", "error during write: x.msh (Input/output error)"},
        {"x.msh", "KORVA_TEST_FAIL_CLOSE=*/x.pst", "error during write: x.pst (Input/output error)"},
        {"c.plt", "KORVA_TEST_FAIL_WRITE=*/c.plt", "error during write: c.plt (No space left on device)"},
        {"x.msh", "KORVA_TEST_FAIL_WRITE=*/x.pst", "error during write: x.pst (No space left on device)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ScratchDir dir;
        dir.write("r.res", tiny_file(2));
        // Without -q: a failure shows no summary.
        const RunResult r = convert_in(dir, {c.output}, with_fault_shim({c.fault}));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "korvaconv: " + std::string(c.line) + "\n");
    }
}

TEST(WholeStepsOfOneRun, FailingStepFileLeavesOnlyTheListedSteps) {
    struct Case {
        const char* fault;
        const char* line;
        bool collection;            // published before the fault
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"KORVA_TEST_FAIL_WRITE=*/o/o_000002.vtu", "error during write: o/o_000002.vtu (No space left on device)",
         true, {"o/o_000001.vtu"}},
        {"KORVA_TEST_FAIL_CLOSE=*/o/o_000002.vtu", "error during write: o/o_000002.vtu (Input/output error)", true,
         {"o/o_000001.vtu"}},
        // The empty collection is published with the mesh, before the steps.
        {"KORVA_TEST_FAIL_WRITE=*/o/o_000001.vtu", "error during write: o/o_000001.vtu (No space left on device)",
         true, {}},
        // Every version of the collection is written under a temporary name
        // in the step folder: the first fails, and nothing is left.
        {"KORVA_TEST_FAIL_WRITE=*/o/.*", "error during write: o.pvd (No space left on device)", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ScratchDir dir;
        dir.write("r.res", tiny_file(3));
        const RunResult r = convert_in(dir, {"o.pvd", "-q"}, with_fault_shim({c.fault}));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "korvaconv: " + std::string(c.line) + "\n");
        ASSERT_EQ(dir.exists("o.pvd"), c.collection);
        Names allowed = {"r.res"};
        if (c.collection) {
            EXPECT_EQ(listed_files(dir.read("o.pvd")), c.listed);
            expect_series_consistent(dir.path(), "o.pvd", "o");
            allowed.insert({"o.pvd", "o"});
            allowed.insert(c.listed.begin(), c.listed.end());
        }
        for (const std::string& name : folder_tree(dir.path())) EXPECT_EQ(allowed.count(name), 1u) << name;
    }
}

// ---- Signals ----------------------------------------------------------------------

TEST(WholeStepsOfOneRun, SigtermDuringTecplotLeavesTheFirstWholeSteps) {
    // ThreadSanitizer holds a signal back until the thread passes one of its
    // own safe points, which a write held by the test never reaches.
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "signals are deferred under ThreadSanitizer";
#endif
    const std::string result = grid_file();
    ScratchDir dir;
    dir.write("r.res", result);
    WriteHold hold("*/out.plt", 1);
    ChildRun run(dir.path(), convert_args({"out.plt"}), with_fault_shim(hold.environment()));
    ASSERT_TRUE(eventually([&] { return size_of(dir.path() / "out.plt") > 0; }));
    // Sent while the second write waits: the run is past its first steps and
    // far from its last.
    run.send(SIGTERM);
    hold.release();
    const RunResult r = run.finish();
    EXPECT_EQ(r.status, 143);
    EXPECT_EQ(r.out, "");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.err, m, std::regex("korvaconv: interrupted after step ([0-9]+) \\(([0-9]+) steps? "
                                                      "written to out\\.plt\\)\n")))
        << r.err;
    const int step = std::stoi(m[1]);
    const int written = std::stoi(m[2]);
    EXPECT_EQ(step, written);  // steps 1, 2, ... in file order
    EXPECT_GE(written, 1);
    EXPECT_LT(written, kGridSteps);

    // Whole steps: the first `written` step blocks of an uninterrupted run.
    const auto whole = lone_run(result, {"out.plt", "-q"});
    const std::string all = whole->read("out.plt");
    std::size_t end = 0;
    for (int k = 0; k < written; ++k) end = all.find("TITTLE", end + 1);  // the start of step written + 1
    ASSERT_NE(end, std::string::npos);
    EXPECT_TRUE(dir.read("out.plt") == all.substr(0, end))
        << dir.read("out.plt").size() << " bytes against " << end << " of the first " << written << " steps";
    EXPECT_EQ(folder_tree(dir.path()), Names({"r.res", "out.plt"}));
}

TEST(WholeStepsOfOneRun, SigintDuringASeriesListsExactlyTheStepFilesWritten) {
    // ThreadSanitizer holds a signal back until the thread passes one of its
    // own safe points, which a write held by the test never reaches.
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "signals are deferred under ThreadSanitizer";
#endif
    const std::string result = tiny_file(8);
    ScratchDir dir;
    dir.write("r.res", result);
    WriteHold hold("*/o/o_*.vtu", 2);  // the third step file waits
    ChildRun run(dir.path(), convert_args({"o.pvd"}), with_fault_shim(hold.environment()));
    ASSERT_TRUE(eventually([&] { return fs::exists(dir.path() / "o/o_000003.vtu"); }));
    run.send(SIGINT);
    hold.release();
    const RunResult r = run.finish();
    EXPECT_EQ(r.status, 130);
    EXPECT_EQ(r.err, "korvaconv: interrupted after step 3 (3 steps written to o.pvd)\n");
    EXPECT_EQ(listed_files(dir.read("o.pvd")), Args({"o/o_000001.vtu", "o/o_000002.vtu", "o/o_000003.vtu"}));
    expect_series_consistent(dir.path(), "o.pvd", "o");
    // The steps written are those of a run that asked for them alone.
    const auto three = lone_run(result, {"o.pvd", "-q", "--steps", "1-3"});
    expect_products_of(dir, *three);
    EXPECT_EQ(folder_tree(dir.path()), folder_tree(three->path()));
}

TEST(WholeStepsOfOneRun, SeriesKilledMidStepIsTakenOverByTheNextRun) {
    ScratchDir dir;
    dir.write("r.res", tiny_file(8));
    {
        WriteHold hold("*/o/o_*.vtu", 2);
        ChildRun run(dir.path(), convert_args({"o.pvd", "-q"}), with_fault_shim(hold.environment()));
        ASSERT_TRUE(eventually([&] { return fs::exists(dir.path() / "o/o_000003.vtu"); }));
        run.send(SIGKILL);
        run.finish();
        EXPECT_EQ(run.ended_by_signal(), SIGKILL);
    }
    // What a reader finds meanwhile: the collection lists the complete steps,
    // each of them there (the third, never listed, is there too, empty).
    const Args complete = {"o/o_000001.vtu", "o/o_000002.vtu"};
    EXPECT_EQ(listed_files(dir.read("o.pvd")), complete);
    for (const std::string& file : complete) EXPECT_TRUE(fs::is_regular_file(dir.path() / file)) << file;

    const std::string fewer = tiny_file(2);
    dir.write("r.res", fewer);
    const RunResult r = convert_in(dir, {"o.pvd", "-q", "--steps", "1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(listed_files(dir.read("o.pvd")), Args({"o/o_000001.vtu"}));
    expect_series_consistent(dir.path(), "o.pvd", "o");
    const auto reference = lone_run(fewer, {"o.pvd", "-q", "--steps", "1"});
    expect_products_of(dir, *reference);
    EXPECT_EQ(folder_tree(dir.path()), folder_tree(reference->path()));
}

// ---- Fewer steps than an earlier run ---------------------------------------------

TEST(WholeStepsOfOneRun, RunConvertingNoStepLeavesNothingOfAnEarlierRun) {
    struct Outcome {
        const char* what;
        std::string result;
        Args options;
        int status;
    };
    // Group 1 starts at 212, its nodal record 20 bytes later.
    const Outcome outcomes[] = {
        {"no step matched", tiny_file(2), {"--steps", "999"}, 3},
        {"cut inside step 1", tiny_file(2).substr(0, 212 + 20 + 10), {}, 4},
    };
    struct Product {
        const char* output;
        std::optional<std::string> step_folder;
    };
    const Product products[] = {{"o.plt", {}}, {"o.rst", {}}, {"o.neu", {}}, {"x.msh", {}}, {"o.pvd", "o"}};
    const std::string earlier = earlier_file(3);
    for (const Outcome& outcome : outcomes) {
        for (const Product& p : products) {
            SCOPED_TRACE(std::string(outcome.what) + ", " + p.output);
            ScratchDir dir;
            dir.write("earlier.res", earlier);
            ASSERT_EQ(run_child(dir.path(), {"convert", "earlier.res", p.output, "-q"}).status, 0);
            dir.write("r.res", outcome.result);
            Args args = {p.output, "-q"};
            args.insert(args.end(), outcome.options.begin(), outcome.options.end());
            const RunResult r = convert_in(dir, args);
            EXPECT_EQ(r.status, outcome.status) << r.err;

            const auto reference = lone_run(outcome.result, args, outcome.status);
            expect_products_of(dir, *reference);
            Names expected = with(folder_tree(reference->path()), {"earlier.res"});
            if (p.step_folder) expected.insert(*p.step_folder);  // the earlier run's, now empty
            EXPECT_EQ(folder_tree(dir.path()), expected);
        }
    }
    // What the lone runs wrote, by the record rules: text products without a
    // step are empty, the mesh file of the pair holds this run's mesh, the
    // collection lists nothing.
    for (const Outcome& outcome : outcomes) {
        SCOPED_TRACE(outcome.what);
        ScratchDir dir;
        dir.write("earlier.res", earlier);
        dir.write("r.res", outcome.result);
        for (const char* output : {"o.plt", "o.rst", "x.msh", "o.pvd"}) {
            ASSERT_EQ(run_child(dir.path(), {"convert", "earlier.res", output, "-q"}).status, 0);
        }
        const std::string earlier_mesh = dir.read("x.msh");
        for (const char* output : {"o.plt", "o.rst", "x.msh", "o.pvd"}) {
            Args args = {output, "-q"};
            args.insert(args.end(), outcome.options.begin(), outcome.options.end());
            EXPECT_EQ(convert_in(dir, args).status, outcome.status) << output;
        }
        EXPECT_EQ(dir.read("o.plt"), "");
        EXPECT_EQ(dir.read("o.rst"), "");
        EXPECT_EQ(dir.read("x.pst"), "");
        EXPECT_NE(dir.read("x.msh").find("GRID"), std::string::npos);
        EXPECT_NE(dir.read("x.msh"), earlier_mesh);
        EXPECT_EQ(dir.read("o.pvd"), kEmptyCollection);
        EXPECT_TRUE(fs::is_empty(dir.path() / "o"));
    }
}

TEST(WholeStepsOfOneRun, ShorterSeriesOverALongerOneKeepsOnlyTheNewSteps) {
    ScratchDir dir;
    dir.write("r.res", tiny_file(5));
    ASSERT_EQ(convert_in(dir, {"o.pvd", "-q"}).status, 0);
    ASSERT_EQ(listed_files(dir.read("o.pvd")).size(), 5u);
    dir.write("o/notes.txt", "the user's own");  // not a step file: kept
    dir.write("r.res", tiny_file(2));
    const RunResult r = convert_in(dir, {"o.pvd", "-q"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(listed_files(dir.read("o.pvd")), Args({"o/o_000001.vtu", "o/o_000002.vtu"}));
    EXPECT_EQ(folder_tree(dir.path()),
              Names({"r.res", "o.pvd", "o", "o/o_000001.vtu", "o/o_000002.vtu", "o/notes.txt"}));
    EXPECT_EQ(dir.read("o/notes.txt"), "the user's own");
    const auto reference = lone_run(tiny_file(2), {"o.pvd", "-q"});
    expect_products_of(dir, *reference);
}

}  // namespace
}  // namespace korva::testing
