// SIGINT while `plot` draws its pages: the run stops before the next page,
// with the one "interrupted" line and status 130 that `convert` gives, and
// leaves only complete pictures: the files of a series drawn so far, and
// no PDF (the one there before is untouched) and no temporary file.
// The test knows where the run stands by holding a write of the pictures
// (the fault shim), never by waiting on the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "result_file.h"
#include "support/child_run.h"
#include "support/run_program.h"

namespace korva::testing {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

constexpr int kSteps = 40;

std::string many_steps() {
    const fixture::Model model = fixture::make_grid(30, 20);
    std::vector<fixture::Step> steps;
    for (int k = 1; k <= kSteps; ++k) steps.push_back(fixture::make_step(model, k, 60.0 * k));
    return fixture::encode(model, steps);
}

// Every name below `folder`, hidden ones too, but the run's own streams.
Names tree(const fs::path& folder) {
    Names names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (name != ".answers" && name != ".stdout" && name != ".stderr") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

Names plot_args(const std::string& output) {
    return {"plot", "r.res", output, "--steps", "all", "--size", "320x240", "-q"};
}

TEST(PlotInterrupt, SigintStopsASeriesAfterThePageInHand) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "signals are deferred under ThreadSanitizer";
#endif
    ScratchDir dir;
    dir.write("r.res", many_steps());
    WriteHold hold("*/a/.korvaconv-*", 0);  // the first page's file waits
    ChildRun run(dir.path(), plot_args("a.png"), with_fault_shim(hold.environment()));
    ASSERT_TRUE(eventually([&] { return hold.holding(); }));
    run.send(SIGINT);
    hold.release();
    const RunResult r = run.finish();
    EXPECT_EQ(r.status, 130);
    EXPECT_EQ(r.err, "korvaconv: interrupted after step 40 (1 step written to a.png)\n");
    EXPECT_EQ(tree(dir.path()), (Names{"a", "a/a_000001.png", "r.res"}));
}

TEST(PlotInterrupt, SigintLeavesNoHalfDrawnPdf) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "signals are deferred under ThreadSanitizer";
#endif
    ScratchDir dir;
    dir.write("r.res", many_steps());
    dir.write("a.pdf", "the picture of an earlier run");
    WriteHold hold("*/.a.pdf.korvaconv-*", 0);  // the PDF's first bytes wait
    ChildRun run(dir.path(), plot_args("a.pdf"), with_fault_shim(hold.environment()));
    ASSERT_TRUE(eventually([&] { return hold.holding(); }));
    run.send(SIGINT);
    hold.release();
    const RunResult r = run.finish();
    EXPECT_EQ(r.status, 130);
    EXPECT_EQ(r.err, "korvaconv: interrupted after step 40 (0 steps written to a.pdf)\n");
    EXPECT_EQ(dir.read("a.pdf"), "the picture of an earlier run");
    EXPECT_EQ(tree(dir.path()), (Names{"a.pdf", "r.res"}));
}

// SIGTERM is 143, the same way.
TEST(PlotInterrupt, SigtermIs143) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "signals are deferred under ThreadSanitizer";
#endif
    ScratchDir dir;
    dir.write("r.res", many_steps());
    WriteHold hold("*/a/.korvaconv-*", 0);
    ChildRun run(dir.path(), plot_args("a.svg"), with_fault_shim(hold.environment()));
    ASSERT_TRUE(eventually([&] { return hold.holding(); }));
    run.send(SIGTERM);
    hold.release();
    const RunResult r = run.finish();
    EXPECT_EQ(r.status, 143);
    EXPECT_EQ(r.err, "korvaconv: interrupted after step 40 (1 step written to a.svg)\n");
    EXPECT_EQ(tree(dir.path()), (Names{"a", "a/a_000001.svg", "r.res"}));
}

}  // namespace
}  // namespace korva::testing
