// Transfer type 3 end to end: the real program, answers piped in, the console
// and both ATLAS files compared byte for byte.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "result_file.h"
#include "support/run_program.h"
#include "writers/atlas/atlas_expected.h"

namespace korva::testing {
namespace {

using fixture::Element;
using fixture::Model;
using fixture::Step;

// Five nodes, a quadrilateral and a triangle stored with its fourth corner
// equal to its third.
Model small_mesh() {
    Model m;
    m.title = "ATLAS RUN";
    m.coords = {{0.0, 0.0}, {10.0, 0.0}, {10.0, 5.0}, {0.0, 5.0}, {20.0, -2.5}};
    m.elements = {Element{1, 2, 3, 4, 1, 9.0, 9.0}, Element{2, 5, 3, 3, -2, 9.0, 9.0}};
    return m;
}

std::vector<Step> three_steps() {
    return {
        Step{1, 0.0, {{0, 1.5, 9.0}, {0, 2.5, 9.0}, {0, 0.0, 9.0}, {0, -0.25, 9.0}, {0, 100.0, 9.0}},
             {{0.001, -0.002}, {0.0, 1.0e-5}}},
        Step{2, 86400.0, {{0, 1.25, 9.0}, {0, 2.25, 9.0}, {0, 0.125, 9.0}, {0, -0.5, 9.0}, {0, 99.5, 9.0}},
             {{0.0015, -0.0025}, {-0.0, 2.0e-7}}},
        Step{3, 172800.5, {{0, 7.0, 9.0}, {0, 7.0, 9.0}, {0, 7.0, 9.0}, {0, 7.0, 9.0}, {0, 7.0, 9.0}},
             {{1.0, -1.0}, {0.5, 0.25}}},
    };
}

const std::string kMesh = crlf(
    "TITLE\n"
    "FEM ANALISYS\n"
    "STITLE\n"
    "ATLAS RUN                                                                       \n"
    "GRID    (I6,3E12.0)\n"
    "     10.000000E+000.000000E+000.000000E+00\n"
    "     20.100000E+020.000000E+000.000000E+00\n"
    "     30.100000E+020.500000E+010.000000E+00\n"
    "     40.000000E+000.500000E+010.000000E+00\n"
    "     50.200000E+02-.250000E+010.000000E+00\n"
    "-1\n"
    "CONC          (8I6)\n"
    "     1   204     1     1     2     3     4     1\n"
    "     2   203   100     2     5     3   100\n"
    "-1\n");

const std::string& kBlockHeader = kResultsBlockHeader;

const std::string kStep1 = kBlockHeader + crlf(
    "       1         1            0.\n"
    "GVAL\n"
    "       1\n0.150000E+01\n"
    "       2\n0.250000E+01\n"
    "       3\n0.000000E+00\n"
    "       4\n-.250000E+00\n"
    "       5\n0.100000E+03\n"
    "-1\n"
    "EVAL\n"
    "       1\n0.100000E-02 -.200000E-02\n"
    "       2\n0.000000E+00 0.100000E-04\n"
    "-1\n");

const std::string kStep2 = kBlockHeader + crlf(
    "       2         1        86400.\n"
    "GVAL\n"
    "       1\n0.125000E+01\n"
    "       2\n0.225000E+01\n"
    "       3\n0.125000E+00\n"
    "       4\n-.500000E+00\n"
    "       5\n0.995000E+02\n"
    "-1\n"
    "EVAL\n"
    "       1\n0.150000E-02 -.250000E-02\n"
    "       2\n0.000000E+00 0.200000E-06\n"
    "-1\n");

// 172800.5 is a tie: rounded to the even 172800.
const std::string kStep3 = kBlockHeader + crlf(
    "       3         1       172800.\n"
    "GVAL\n"
    "       1\n0.700000E+01\n"
    "       2\n0.700000E+01\n"
    "       3\n0.700000E+01\n"
    "       4\n0.700000E+01\n"
    "       5\n0.700000E+01\n"
    "-1\n"
    "EVAL\n"
    "       1\n0.100000E+01 -.100000E+01\n"
    "       2\n0.500000E+00 0.250000E+00\n"
    "-1\n");

// The whole console of a type-3 run on the small mesh (5 nodes, 2 elements).
const std::string kConsole = crlf(
    " \n"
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
    "   INPUT the File Name. \n"
    "ATLAS RUN                                                                       \n"
    " \x90\xDF\x93\x5F\x91\x8D\x90\x94\x81\x40           5 \x20\x20\x97\x76\x91\x66\x91\x8D\x90\x94\x81\x40           2\n"
    " \n"
    "                \x83\x66\x81\x7C\x83\x5E\x81\x7C\x82\x6E\x82\x6A\x81\x48\x81\x40"
    "\x82\x78\x81\x5E\x82\x4F\x81\x40\x82\x6D\x81\x5E\x82\x50\n"
    " \n"
    "   INPUT No. ? =\n"
    "   Select data-Transfer type\n"
    "          KORVA-ReStart------- 1\n"
    "          TECPLOT DATA ------- 2\n"
    "          ATLAS   DATA ------- 3\n"
    "          FEMAP   DATA ------- 4\n"
    "   INPUT No. ? =\n"
    "   \n"
    "          Mesh Data          -> atlas.msh\n"
    "   Velocity and Pressre Data -> atlas.pst\n"
    "   \n"
    "  Input your interest\tNo. OF TIME STEP\n"
    "    If input (<0) No., All time step avairable \n"
    "    If input (0) No., Final time step avairable \n"
    "   INPUT No. ? =\n"
    "\n"
    "\n"
    "   <<<<<  OK! OK!  NORMAL TERMINATION  >>>>> \n"
    "  \n");

// Left by an earlier run: longer than this run's atlas.msh.
const std::string kOldMesh = kMesh + crlf(std::string(300, 'x') + "\n");
const std::string kOldResults = crlf("OLD ATLAS RESULTS\n");

struct AtlasRun {
    const char* name;
    const char* isel;
    std::string expected_results;

    friend void PrintTo(const AtlasRun& run, std::ostream* os) { *os << run.name; }
};

class AtlasEndToEnd : public ::testing::TestWithParam<AtlasRun> {};

TEST_P(AtlasEndToEnd, WritesTheMeshAndTheSelectedSteps) {
    ScratchDir dir;
    dir.write("result.bin", fixture::encode(small_mesh(), three_steps()));
    dir.write("atlas.msh", kOldMesh);
    dir.write("atlas.pst", kOldResults);

    // Banner, typed file name, data check, type 3 (no output name asked), step.
    const RunResult r = dir.run(std::string("0\n1\nresult.bin\n0\n3\n") + GetParam().isel + "\n");

    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, kConsole);
    EXPECT_EQ(dir.read("atlas.msh"), kMesh);
    EXPECT_EQ(dir.read("atlas.pst"), GetParam().expected_results);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, AtlasEndToEnd,
    ::testing::Values(AtlasRun{"EveryStep", "-1", kStep1 + kStep2 + kStep3},
                      AtlasRun{"FinalStep", "0", kStep3},
                      AtlasRun{"OneStepByNumber", "2", kStep2},
                      // Nothing written to atlas.pst: the old file keeps its contents.
                      AtlasRun{"NoStepSelected", "99", kOldResults}),
    [](const ::testing::TestParamInfo<AtlasRun>& run) { return std::string(run.param.name); });

}  // namespace
}  // namespace korva::testing
