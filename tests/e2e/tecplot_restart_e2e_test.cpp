// Whole runs of the converter for the Tecplot and restart products: the
// dialogue on the console and the product file, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "result_file.h"
#include "support/console_text.h"
#include "support/run_program.h"

namespace korva {
namespace {

using testing::crlf;
using testing::ScratchDir;

// Five nodes; a quad, a triangle and an inactive element. Step k (1..3) has
// P(i) = k*i, Q = k/4, TIME = 3600k, the quad moving at (k,0), the triangle
// at (0,k) and the inactive element at (100,100).
std::string three_step_file() {
    // The expected texts below are worked out by hand from these values, so a change to a
    // coordinate, an element or a step formula means recalculating both products.
    fixture::Model model;
    model.title = "E2E MESH";
    model.coords = {{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}, {2.0, 0.0}};
    // Each row gives four node numbers, then the active flag. The triangle repeats its third node
    // to fill the fourth place, and the last element, flagged 0, is counted on the console but is
    // absent from the Tecplot rows.
    model.elements = {{1, 2, 3, 4, 1, 0.0, 0.0}, {2, 5, 3, 3, 1, 0.0, 0.0}, {1, 2, 5, 5, 0, 0.0, 0.0}};
    std::vector<fixture::Step> steps;
    for (int k = 1; k <= 3; ++k) {
        fixture::Step s;
        s.istep = k;
        s.time = 3600.0 * k;
        // Only node 1 gets NCODE 1, which the second restart column shows. Quarters are exact in
        // binary, so Q prints without rounding.
        for (int i = 1; i <= 5; ++i) s.nodes.push_back({i == 1 ? 1 : 0, static_cast<double>(k * i), 0.25 * k});
        // One velocity per element, in element order. The inactive element shares nodes 1, 2 and
        // 5, so its 100s would show up in their averages at once if it were counted.
        s.velocity = {{k, 0.0}, {0.0, k}, {100.0, 100.0}};
        steps.push_back(s);
    }
    return fixture::encode(model, steps);
}

// Eight characters and 72 blanks make the title 80 wide; both the console and the Tecplot header
// show it with its padding. It has to be defined before kTecplotHeaderTail, which is built from it
// during static initialisation.
const std::string kTitle = "E2E MESH" + std::string(72, ' ');

// The console from the banner to the normal end; type 1 adds the head style.
std::string console_text(bool head_style_asked) {
    using namespace testing::console_text;
    // The element count here is 3, inactive element included, while the Tecplot zone says E=2. The
    // head style question comes between the transfer menu and the output name, which fixes the
    // order of the scripted answers in the tests.
    return banner + prompt + file_menu + prompt + name_prompt + mesh_lines(kTitle, "           5", "           3") +
           prompt + transfer_menu + prompt + (head_style_asked ? head_style + prompt : std::string()) + output_prompt +
           step_question + prompt + normal_end;
}

// ---- Tecplot -------------------------------------------------------------

const std::string kTecplotHeaderTail =
    " " + kTitle +
    "\"\n"
    "VARIABLES = \"X\",\"Y\",\"P\",\"H\",\"VX\",\"VY\",\"V\"\n"
    "ZONE N=     5, E=     2, F=FEPOINT\n";
const std::string kElementRows =
    "    1,    2,    3,    4\n"
    "    2,    5,    3,    3\n";

// Velocities at a node are the mean over its active elements, and H is P + Y. Node 2 belongs to
// the quad (1,0) and the triangle (0,1), giving (0.5,0.5) and V = 0.70711. Node 3 has the same
// mean, so the triangle's repeated corner counts once; its H is 3 + 1 = 4. The spelling TITTLE is
// part of the bytes compared.
const std::string kTecplotStep1 =
    "TITTLE = \"TIME=  3.6000E+03" + kTecplotHeaderTail +
    "  0.0000E+00,  0.0000E+00,  1.0000E+00,  1.0000E+00,  1.0000E+00,  0.0000E+00,  1.0000E+00\n"
    "  1.0000E+00,  0.0000E+00,  2.0000E+00,  2.0000E+00,  5.0000E-01,  5.0000E-01,  7.0711E-01\n"
    "  1.0000E+00,  1.0000E+00,  3.0000E+00,  4.0000E+00,  5.0000E-01,  5.0000E-01,  7.0711E-01\n"
    "  0.0000E+00,  1.0000E+00,  4.0000E+00,  5.0000E+00,  1.0000E+00,  0.0000E+00,  1.0000E+00\n"
    "  2.0000E+00,  0.0000E+00,  5.0000E+00,  5.0000E+00,  0.0000E+00,  1.0000E+00,  1.0000E+00\n" +
    kElementRows;
const std::string kTecplotStep2 =
    "TITTLE = \"TIME=  7.2000E+03" + kTecplotHeaderTail +
    "  0.0000E+00,  0.0000E+00,  2.0000E+00,  2.0000E+00,  2.0000E+00,  0.0000E+00,  2.0000E+00\n"
    "  1.0000E+00,  0.0000E+00,  4.0000E+00,  4.0000E+00,  1.0000E+00,  1.0000E+00,  1.4142E+00\n"
    "  1.0000E+00,  1.0000E+00,  6.0000E+00,  7.0000E+00,  1.0000E+00,  1.0000E+00,  1.4142E+00\n"
    "  0.0000E+00,  1.0000E+00,  8.0000E+00,  9.0000E+00,  2.0000E+00,  0.0000E+00,  2.0000E+00\n"
    "  2.0000E+00,  0.0000E+00,  1.0000E+01,  1.0000E+01,  0.0000E+00,  2.0000E+00,  2.0000E+00\n" +
    kElementRows;
// P and H can differ in exponent within a row: at node 3, P = 9 and H = 9 + 1 = 10, printed as
// 1.0000E+01.
const std::string kTecplotStep3 =
    "TITTLE = \"TIME=  1.0800E+04" + kTecplotHeaderTail +
    "  0.0000E+00,  0.0000E+00,  3.0000E+00,  3.0000E+00,  3.0000E+00,  0.0000E+00,  3.0000E+00\n"
    "  1.0000E+00,  0.0000E+00,  6.0000E+00,  6.0000E+00,  1.5000E+00,  1.5000E+00,  2.1213E+00\n"
    "  1.0000E+00,  1.0000E+00,  9.0000E+00,  1.0000E+01,  1.5000E+00,  1.5000E+00,  2.1213E+00\n"
    "  0.0000E+00,  1.0000E+00,  1.2000E+01,  1.3000E+01,  3.0000E+00,  0.0000E+00,  3.0000E+00\n"
    "  2.0000E+00,  0.0000E+00,  1.5000E+01,  1.5000E+01,  0.0000E+00,  3.0000E+00,  3.0000E+00\n" +
    kElementRows;

// ISEL 2 picks step 2, 0 the last step and -1 all three, each with its own full header and element
// rows.
TEST(TecplotRun, ChosenFinalAndEveryStep) {
    const struct {
        const char* isel;
        std::string product;
    } cases[] = {
        {"2", kTecplotStep2},
        {"0", kTecplotStep3},
        {"-1", kTecplotStep1 + kTecplotStep2 + kTecplotStep3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("ISEL ") + c.isel);
        ScratchDir dir;
        dir.write("result.bin", three_step_file());
        // One answer per line, in the order the program asks. The fifth answer selects the
        // product, 2 here and 1 in the restart test; ISEL comes last.
        const auto run = dir.run(std::string("0\n1\nresult.bin\n0\n2\ntec.dat\n") + c.isel + "\n");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        // The console text is the same for all three selections, since neither the answers nor the
        // steps written appear in it.
        EXPECT_EQ(run.out, console_text(false));
        EXPECT_EQ(dir.read("tec.dat"), crlf(c.product));
    }
}

// ---- Restart -------------------------------------------------------------

// Node columns of every restart row: number, NCODE, X and Y.
const char* const kRestartNodes[] = {
    "    1,    1,  0.0000E+00,  0.0000E+00,", "    2,    0,  1.0000E+00,  0.0000E+00,",
    "    3,    0,  1.0000E+00,  1.0000E+00,", "    4,    0,  0.0000E+00,  1.0000E+00,",
    "    5,    0,  2.0000E+00,  0.0000E+00,"};

// One row is written per entry in heads, so heads may hold at most five, the size of
// kRestartNodes. Q is the same at each node of a step and is passed once.
std::string restart_step(const std::string& header, const std::vector<std::string>& heads, const std::string& q) {
    std::string text = header + "\n";
    // The node columns already end in a comma, so only the head and Q need a separator between
    // them.
    for (std::size_t i = 0; i < heads.size(); ++i) text += kRestartNodes[i] + heads[i] + "," + q + "\n";
    return text;
}

// The time carries 15 significant digits, so 10800 has one decimal fewer than 3600. The trailing
// blanks belong to the record and must survive editing.
const std::string kRestartHeader1 = "  LA,TIME            1   3600.00000000000     ";
const std::string kRestartHeader2 = "  LA,TIME            2   7200.00000000000     ";
const std::string kRestartHeader3 = "  LA,TIME            3   10800.0000000000     ";

// Each head style is paired with a different step selection, so three runs cover both sets of
// answers without trying all nine combinations. Only nodes 3 and 4 have Y = 1, so only they tell
// the styles apart: with factor 2 at step 1, node 3 gives 3 + 2*1 = 5.
TEST(RestartRun, HeadStylesWithChosenFinalAndEveryStep) {
    const struct {
        const char* ihead;
        const char* isel;
        std::string product;
    } cases[] = {
        // Pressure head P.
        {"0", "2",
         restart_step(kRestartHeader2,
                      {"  2.0000E+00", "  4.0000E+00", "  6.0000E+00", "  8.0000E+00", "  1.0000E+01"},
                      "  5.0000E-01")},
        // Total head P + Y.
        {"1", "0",
         restart_step(kRestartHeader3,
                      {"  3.0000E+00", "  6.0000E+00", "  1.0000E+01", "  1.3000E+01", "  1.5000E+01"},
                      "  7.5000E-01")},
        // Any other answer is a factor: P + 2Y.
        {"2", "-1",
         restart_step(kRestartHeader1,
                      {"  1.0000E+00", "  2.0000E+00", "  5.0000E+00", "  6.0000E+00", "  5.0000E+00"},
                      "  2.5000E-01") +
             restart_step(kRestartHeader2,
                          {"  2.0000E+00", "  4.0000E+00", "  8.0000E+00", "  1.0000E+01", "  1.0000E+01"},
                          "  5.0000E-01") +
             restart_step(kRestartHeader3,
                          {"  3.0000E+00", "  6.0000E+00", "  1.1000E+01", "  1.4000E+01", "  1.5000E+01"},
                          "  7.5000E-01")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("IHEAD ") + c.ihead + ", ISEL " + c.isel);
        ScratchDir dir;
        dir.write("result.bin", three_step_file());
        // The IHEAD answer goes in before the output name, a question the Tecplot dialogue does
        // not ask.
        const auto run =
            dir.run(std::string("0\n1\nresult.bin\n0\n1\n") + c.ihead + "\nrestart.dat\n" + c.isel + "\n");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, console_text(true));
        EXPECT_EQ(dir.read("restart.dat"), crlf(c.product));
    }
}

}  // namespace
}  // namespace korva
