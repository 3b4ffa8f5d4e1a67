// The bundled example converts with every bundled answer file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/run_program.h"

namespace {

using korva::testing::ScratchDir;

// Reads in binary, so line ends reach the program as they are stored. A file that cannot be opened
// gives an empty string, and the failure then shows up in the test that uses it.
std::string example(const std::string& name) {
    std::ifstream in(std::filesystem::path(KORVA_SOURCE_DIR) / "examples" / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Examples, EveryAnswerFileConvertsTheExample) {
    struct Case {
        const char* answers;
        const char* product;
    };
    const Case cases[] = {
        {"tecplot-all-steps.txt", "grid.plt"},
        {"restart-final-step.txt", "grid.rst"},
        {"atlas-all-steps.txt", "atlas.pst"},
        {"neutral-final-step.txt", "grid.neu"},
    };
    // Each answer file gets a fresh folder, so a product found there comes from its own run. The
    // product names must agree with those in the answer files, except atlas.pst, which the program
    // fixes itself.
    for (const Case& c : cases) {
        ScratchDir dir;
        dir.write("grid.res", example("grid.res"));
        dir.write("WORK.LST", example("WORK.LST"));
        const auto r = dir.run(example(c.answers));
        EXPECT_EQ(r.status, 0) << c.answers << r.err;
        EXPECT_EQ(r.err, "") << c.answers;
        EXPECT_TRUE(r.out.ends_with("   <<<<<  OK! OK!  NORMAL TERMINATION  >>>>> \r\n  \r\n")) << c.answers;
        EXPECT_TRUE(dir.exists(c.product)) << c.answers;
    }
}

TEST(Examples, JobListNamesTheExampleOnItsFourthLine) {
    std::istringstream lines(example("WORK.LST"));
    std::string line;
    // getline removes only the LF, so a CR in the bundled list would make the comparison below
    // fail.
    for (int k = 1; k <= 4; ++k) std::getline(lines, line);
    EXPECT_EQ(line, "grid.res");
}

}  // namespace
