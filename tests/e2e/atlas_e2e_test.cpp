// Transfer type 3 end to end: the real program, answers piped in, the console
// and both ATLAS files compared byte for byte.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "result_file.h"
#include "support/console_text.h"
#include "support/run_program.h"
#include "products/atlas/atlas_expected.h"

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

// The whole console of a type-3 run on the small mesh (5 nodes, 2 elements):
// no output name is asked, the two fixed product names are shown instead.
const std::string kConsole = [] {
    using namespace console_text;
    std::string title = "ATLAS RUN";
    title.resize(80, ' ');
    return banner + prompt + file_menu + prompt + name_prompt + mesh_lines(title, "           5", "           2") +
           prompt + transfer_menu + prompt + atlas_lines + step_question + prompt + normal_end;
}();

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
