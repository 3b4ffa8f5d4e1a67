/*
 * Checks the restart text byte by byte: a header with step number and time, then one row per node.
 * A ModelState is filled by hand, write_step() sends it through RestartWriter into a scratch file,
 * and the bytes read back are compared with the expected text.
 */
#include "products/restart/restart_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "support/model_state.h"
#include "support/run_program.h"

namespace korva {
namespace {

using testing::crlf;

std::string write_step(const testing::ModelState& s, std::int32_t ihead) {
    testing::ScratchDir dir;
    {
        // The inner block ends the stream's life before the file is read, so no text is still
        // buffered.
        TextStream out = open_output((dir.path() / "restart.dat").string());
        RestartWriter(s.mesh(), ihead).write_step(out, s.step());
    }
    return dir.read("restart.dat");
}

// Node 1: P = 3.0, Y = -2.0, so the head column shows IHEAD's effect.
std::unique_ptr<testing::ModelState> two_nodes() {
    auto s = testing::fresh_state();
    s->NUMNP = 2;
    s->ISTEP = 3;
    s->TIME = 86400.0;
    s->NCODE[0] = 1;
    s->X[0] = 10.0;
    s->Y[0] = -2.0;
    s->P[0] = 3.0;
    s->Q[0] = 0.5;
    s->NCODE[1] = -1;
    s->X[1] = 123456.0;
    s->Y[1] = 0.0;
    // A three-digit exponent drops the E to keep the column width: 1.0000-101.
    s->P[1] = 1.0e-101;
    s->Q[1] = -0.001;
    return s;
}

TEST(RestartWriter, HeadStyleScalesTheElevation) {
    // The head column is P + IHEAD * Y. Node 1 gives 3 + 0 = 3, 3 - 2 = 1 and 3 - 4 = -1; node 2
    // has Y = 0 and stays the same.
    const struct {
        std::int32_t ihead;
        const char* head;
    } cases[] = {{0, "  3.0000E+00"}, {1, "  1.0000E+00"}, {2, " -1.0000E+00"}};
    const auto s = two_nodes();
    for (const auto& c : cases) {
        SCOPED_TRACE("IHEAD " + std::to_string(c.ihead));
        const std::string expected = crlf("  LA,TIME            3   86400.0000000000     \n"
                                          "    1,    1,  1.0000E+01, -2.0000E+00," +
                                          std::string(c.head) +
                                          ",  5.0000E-01\n"
                                          "    2,   -1,  1.2346E+05,  0.0000E+00,  1.0000-101, -1.0000E-03\n");
        EXPECT_EQ(write_step(*s, c.ihead), expected);
    }
}

TEST(RestartWriter, NoNodesWritesTheHeaderOnly) {
    const auto s = testing::fresh_state();
    EXPECT_EQ(write_step(*s, 1), crlf("  LA,TIME            0  0.000000000000000E+000\n"));
}

TEST(RestartWriter, CountAboveCapacityStaysInsideTheStore) {
    auto s = testing::fresh_state();
    s->NUMNP = MAXNODE + 1;
    const std::string file = write_step(*s, 0);
    // The header and MAXNODE rows: the node counted beyond the arrays gets no row, and the last
    // row is 5000.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 1 + MAXNODE);
    EXPECT_NE(file.find("\r\n 5000,    0,"), std::string::npos);
}

}  // namespace
}  // namespace korva
