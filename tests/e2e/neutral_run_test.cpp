// Transfer type 4 through the real program: the dialogue on the console and
// the neutral file it leaves, both compared whole.
#include <gtest/gtest.h>

#include "result_file.h"
#include "support/console_text.h"
#include "support/run_program.h"
#include "products/neutral/small_model.h"

namespace korva::testing {
namespace {

// The console of a type-4 run that names the result file at the console.
// `title` is the 80-character title line; the counts are in I12.
std::string neutral_console(const std::string& title, const std::string& numnp, const std::string& numel) {
    using namespace console_text;
    return banner + prompt + file_menu + prompt + name_prompt + mesh_lines(title, numnp, numel) + prompt +
           transfer_menu + prompt + output_prompt + step_question + prompt + normal_end;
}

// Banner 0, file choice 1 and its name, data check 0, type 4, output name, ISEL.
std::string answers(const std::string& isel) {
    return "0\n1\nsmall.res\n0\n4\nsmall.neu\n" + isel + "\n";
}

// Two steps: the first with other values, the second is small_step.
std::string two_step_file() {
    fixture::Step first = small_step(1);
    first.time = 1800.0;
    for (auto& node : first.nodes) node.p += 1.0;
    return fixture::encode(small_model(), {first, small_step(2)});
}

TEST(NeutralRun, FinalStepGivesTheModelAndOneOutputSet) {
    ScratchDir dir;
    dir.write("small.res", two_step_file());
    const RunResult r = dir.run(answers("0"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::string title = "SMALL NEUTRAL MODEL";
    title.resize(80, ' ');
    EXPECT_EQ(r.out, neutral_console(title, "           5", "           3"));
    EXPECT_EQ(dir.read("small.neu"), small_model_blocks() + small_output_set("           1"));
}

TEST(NeutralRun, EveryStepGivesOneOutputSetEach) {
    ScratchDir dir;
    const fixture::Model model = small_model();
    dir.write("small.res", fixture::encode(model, {small_step(1), small_step(2), small_step(3)}));
    const RunResult r = dir.run(answers("-1"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.read("small.neu"), small_model_blocks() + small_output_set("           1") +
                                         small_output_set("           2") + small_output_set("           3"));
}

TEST(NeutralRun, UnmatchedStepLeavesOnlyTheModelBlocks) {
    ScratchDir dir;
    dir.write("small.neu", std::string(100000, 'x'));  // an older, longer file is cut
    dir.write("small.res", two_step_file());
    const RunResult r = dir.run(answers("7"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.read("small.neu"), small_model_blocks());
}

}  // namespace
}  // namespace korva::testing
