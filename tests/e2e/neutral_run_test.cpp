// Transfer type 4 through the real program: the dialogue on the console and
// the neutral file it leaves, both compared whole.
#include <gtest/gtest.h>

#include "result_file.h"
#include "support/run_program.h"
#include "writers/neutral/small_model.h"

namespace korva::testing {
namespace {

// The console of a type-4 run that names the result file at the console.
// `title` is the 80-character title line; the counts are in I12.
std::string neutral_console(const std::string& title, const std::string& numnp, const std::string& numel) {
    const std::string count_line = std::string(" \x90\xDF\x93\x5F\x91\x8D\x90\x94\x81\x40") + numnp +
                                   " \x20\x20\x97\x76\x91\x66\x91\x8D\x90\x94\x81\x40" + numel + "\n";
    const std::string data_check =
        "                \x83\x66\x81\x7C\x83\x5E\x81\x7C\x82\x6E\x82\x6A\x81\x48\x81\x40"
        "\x82\x78\x81\x5E\x82\x4F\x81\x40\x82\x6D\x81\x5E\x82\x50\n";
    return crlf(" \n"
                " \n"
                "    **********************************************\n"
                "    * This program is for PC-KORVA.              *\n"
                "    *  It uses the 4th file in WORK.LST          *\n"
                "    *                               by Q.Vantorn *\n"
                "    *   NUMNP= upto 5000                         *\n"
                "    *   NUMEL= upto 5000                         *\n"
                "    *--------------------------------------------*\n"
                "    *                               Yes/0  No/1  *\n"
                "    **********************************************\n"
                " \n"
                "   INPUT No. ? =\n"
                " \n"
                " \n"
                "    +--------------------------------------------+\n"
                "    | You can choose the file to transform.      |\n"
                "    |   Which is your choice?                    |\n"
                "    |                                            |\n"
                "    |   0:  the 4th file in WORK.LST             |\n"
                "    |   1:  input the file-name.                 |\n"
                "    +--------------------------------------------+\n"
                " \n"
                "   INPUT No. ? =\n"
                "   INPUT the File Name. \n" +
                title + "\n" + count_line +
                " \n" + data_check +
                " \n"
                "   INPUT No. ? =\n"
                "   Select data-Transfer type\n"
                "          KORVA-ReStart------- 1\n"
                "          TECPLOT DATA ------- 2\n"
                "          ATLAS   DATA ------- 3\n"
                "          FEMAP   DATA ------- 4\n"
                "   INPUT No. ? =\n"
                "   INPUT Output File Name\n"
                "  Input your interest\tNo. OF TIME STEP\n"
                "    If input (<0) No., All time step avairable \n"
                "    If input (0) No., Final time step avairable \n"
                "   INPUT No. ? =\n"
                "\n"
                "\n"
                "   <<<<<  OK! OK!  NORMAL TERMINATION  >>>>> \n"
                "  \n");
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
