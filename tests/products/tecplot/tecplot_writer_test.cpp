/*
 * Checks the text of TecplotWriter byte by byte: three header lines, one row per node with
 * position, heads and averaged velocity, then the corners of each active element. make_store()
 * builds a model from short lists and write_group() writes it once and returns the file's bytes.
 * The test of repeated steps drives the writer itself, because the mesh text kept between steps
 * only matters when one writer is called twice.
 */
#include "products/tecplot/tecplot_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "support/model_state.h"
#include "support/run_program.h"
#include "support/element_rows.h"

namespace korva {
namespace {

using testing::crlf;

struct TestNode {
    double x, y, p;
};
// An element counts as active when mat is above 0; the tests use 0 and -1 for inactive ones.
struct TestElement {
    std::int32_t n1, n2, n3, n4, mat;
    double vx, vy;
};

std::unique_ptr<testing::ModelState> make_store(std::string_view title, std::initializer_list<TestNode> nodes,
                                  std::initializer_list<TestElement> elements) {
    auto s = testing::fresh_state();
    // TITLE has a fixed length of 80 and is written with its trailing blanks, so the rest must be
    // blank. The copy below has no bound: a title has to fit.
    std::fill(s->TITLE.begin(), s->TITLE.end(), ' ');
    std::copy(title.begin(), title.end(), s->TITLE.begin());
    for (const TestNode& n : nodes) {
        s->X[s->NUMNP] = n.x;
        s->Y[s->NUMNP] = n.y;
        s->P[s->NUMNP] = n.p;
        ++s->NUMNP;
    }
    for (const TestElement& el : elements) {
        // The velocity arrays count from 0, set_element() from 1, hence e here and e + 1 in the
        // call.
        const std::int32_t e = s->NUMEL++;
        testing::set_element(s->elements, e + 1, {{el.n1, el.n2, el.n3, el.n4}, el.mat});
        s->VXE[e] = el.vx;
        s->VYE[e] = el.vy;
    }
    return s;
}

// One call of the writer on a scratch file; the file's bytes.
std::string write_group(testing::ModelState& s) {
    testing::ScratchDir dir;
    const std::string name = (dir.path() / "tec.dat").string();
    {
        TextStream out = open_output(name);
        TecplotWriter writer(s.mesh());
        writer.write_step(out, s.step());
        // Closed before dir.read(), so that the file is complete when its bytes are compared.
        out.close();
    }
    return dir.read("tec.dat");
}

const std::string kBlanks68(68, ' ');
const std::string kBlanks80(80, ' ');

// Node 3 is a corner of all three elements, but its velocity is the mean of (1, 0) and (3, 2),
// which is (2, 1) with speed 2.2361. The inactive element's (9, 9) is left out, and the triangle's
// repeated corner counts once; counted twice, x would be 7/3. Node 6 has no active element and
// gets zeros. H is P + Y, so node 6 has 3 - 2 = 1.
TEST(TecplotWriter, QuadTriangleInactiveAndUntouchedNode) {
    // Node 6 only belongs to the inactive element; node 5 only to the triangle.
    auto s = make_store("SEEPAGE TEST",
                        {{0.0, 0.0, 1.0}, {1.0, 0.0, 2.0}, {1.0, 1.0, 3.0}, {0.0, 1.0, 4.0}, {2.5, 0.0, 12.345678},
                         {5.0, -2.0, 3.0}},
                        {{1, 2, 3, 4, 1, 1.0, 0.0}, {2, 5, 3, 3, 2, 3.0, 2.0}, {3, 5, 6, 6, 0, 9.0, 9.0}});
    s->TIME = 86400.0;
    const std::string expected =
        crlf("TITTLE = \"TIME=  8.6400E+04 SEEPAGE TEST" + kBlanks68 + "\"\n"
             "VARIABLES = \"X\",\"Y\",\"P\",\"H\",\"VX\",\"VY\",\"V\"\n"
             "ZONE N=     6, E=     2, F=FEPOINT\n"
             "  0.0000E+00,  0.0000E+00,  1.0000E+00,  1.0000E+00,  1.0000E+00,  0.0000E+00,  1.0000E+00\n"
             "  1.0000E+00,  0.0000E+00,  2.0000E+00,  2.0000E+00,  2.0000E+00,  1.0000E+00,  2.2361E+00\n"
             "  1.0000E+00,  1.0000E+00,  3.0000E+00,  4.0000E+00,  2.0000E+00,  1.0000E+00,  2.2361E+00\n"
             "  0.0000E+00,  1.0000E+00,  4.0000E+00,  5.0000E+00,  1.0000E+00,  0.0000E+00,  1.0000E+00\n"
             "  2.5000E+00,  0.0000E+00,  1.2346E+01,  1.2346E+01,  3.0000E+00,  2.0000E+00,  3.6056E+00\n"
             "  5.0000E+00, -2.0000E+00,  3.0000E+00,  1.0000E+00,  0.0000E+00,  0.0000E+00,  0.0000E+00\n"
             "    1,    2,    3,    4\n"
             "    2,    5,    3,    3\n");
    EXPECT_EQ(write_group(*s), expected);
}

// X, Y and the element rows are formatted once per writer and repeated in
// every step, with or without a flush between the steps; P and what comes
// of it are the step's own.
TEST(TecplotWriter, LaterStepsRepeatTheMeshText) {
    // The inactive element sits between the active ones, so its row must be skipped in the middle
    // of the list. Each node belongs to both active elements, which gives (0, 1) and (0, 3) the
    // mean (0, 2) everywhere.
    auto s = make_store("TWO", {{0.5, -0.25, 1.0}, {2.0, 0.0, 2.0}, {1.0, 3.0, 3.0}},
                        {{1, 2, 3, 3, 1, 0.0, 1.0}, {3, 2, 1, 1, 0, 9.0, 9.0}, {2, 3, 1, 1, 4, 0.0, 3.0}});
    const auto group = [](const std::string& time, const std::string& rows) {
        return crlf("TITTLE = \"TIME=" + time + " TWO" + std::string(77, ' ') + "\"\n"
                    "VARIABLES = \"X\",\"Y\",\"P\",\"H\",\"VX\",\"VY\",\"V\"\n"
                    "ZONE N=     3, E=     2, F=FEPOINT\n" +
                    rows +
                    "    1,    2,    3,    3\n"
                    "    2,    3,    1,    1\n");
    };
    const std::string first = group("  1.0000E+00",
                                    "  5.0000E-01, -2.5000E-01,  1.0000E+00,  7.5000E-01,  0.0000E+00,  2.0000E+00,  2.0000E+00\n"
                                    "  2.0000E+00,  0.0000E+00,  2.0000E+00,  2.0000E+00,  0.0000E+00,  2.0000E+00,  2.0000E+00\n"
                                    "  1.0000E+00,  3.0000E+00,  3.0000E+00,  6.0000E+00,  0.0000E+00,  2.0000E+00,  2.0000E+00\n");
    // P changes its sign while Y stays, so H has to be computed anew: node 1 goes from 1 - 0.25 =
    // 0.75 to -1 - 0.25 = -1.25, and node 3 from 6 to 0.
    const std::string second = group("  2.0000E+00",
                                     "  5.0000E-01, -2.5000E-01, -1.0000E+00, -1.2500E+00,  0.0000E+00,  2.0000E+00,  2.0000E+00\n"
                                     "  2.0000E+00,  0.0000E+00, -2.0000E+00, -2.0000E+00,  0.0000E+00,  2.0000E+00,  2.0000E+00\n"
                                     "  1.0000E+00,  3.0000E+00, -3.0000E+00,  0.0000E+00,  0.0000E+00,  2.0000E+00,  2.0000E+00\n");
    for (const bool flush_between : {true, false}) {
        testing::ScratchDir dir;
        const std::string name = (dir.path() / "tec.dat").string();
        {
            TextStream out = open_output(name);
            // One writer has to serve both steps; a new one for the second step would format the
            // mesh again and hide an error in the repeated text.
            TecplotWriter writer(s->mesh());
            s->TIME = 1.0;
            writer.write_step(out, s->step());
            if (flush_between) out.flush();
            s->TIME = 2.0;
            for (std::int32_t i = 0; i < 3; ++i) s->P[i] = -s->P[i];
            writer.write_step(out, s->step());
            out.close();
            // Restores P, since both rounds share the state and the second must start from the
            // same values.
            for (std::int32_t i = 0; i < 3; ++i) s->P[i] = -s->P[i];
        }
        EXPECT_EQ(dir.read("tec.dat"), first + second) << (flush_between ? "flushed" : "one flush");
    }
}

// With no active element there are no element rows, E is 0 and the node's velocity is 0 instead of
// a mean over nothing. Values with three-digit exponents lose the E but keep their width, in the
// title's time as well.
TEST(TecplotWriter, AllInactiveWithThreeDigitExponents) {
    auto s = make_store("", {{1.0e-101, 0.0, -1.0e-101}}, {{1, 1, 1, 1, -1, 5.0, 5.0}});
    s->TIME = 1.0e-101;
    const std::string expected =
        crlf("TITTLE = \"TIME=  1.0000-101 " + kBlanks80 + "\"\n"
             "VARIABLES = \"X\",\"Y\",\"P\",\"H\",\"VX\",\"VY\",\"V\"\n"
             "ZONE N=     1, E=     0, F=FEPOINT\n"
             "  1.0000-101,  0.0000E+00, -1.0000-101, -1.0000-101,  0.0000E+00,  0.0000E+00,  0.0000E+00\n");
    EXPECT_EQ(write_group(*s), expected);
}

TEST(TecplotWriter, EmptyMeshWritesTheHeaderOnly) {
    auto s = make_store("EMPTY", {}, {});
    const std::string expected =
        crlf("TITTLE = \"TIME=  0.0000E+00 EMPTY" + std::string(75, ' ') + "\"\n"
             "VARIABLES = \"X\",\"Y\",\"P\",\"H\",\"VX\",\"VY\",\"V\"\n"
             "ZONE N=     0, E=     0, F=FEPOINT\n");
    EXPECT_EQ(write_group(*s), expected);
}

TEST(TecplotWriter, CountsAboveCapacityStayInsideTheStore) {
    auto s = make_store("", {}, {});
    // Every element in the store is made active, since inactive ones would write no rows and the
    // line count could not show where the writer stops.
    for (std::int32_t e = 1; e <= MAXNODE; ++e) testing::set_element(s->elements, e, {{1, 2, 3, 4}, 1});
    s->NUMNP = MAXNODE + 1;
    s->NUMEL = MAXNODE + 1;
    const std::string file = write_group(*s);
    // Three header lines, 5000 node rows and 5000 element rows. The header still gives N as the
    // stored count, 5001, while E is the 5000 active elements found within the arrays.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 3 + MAXNODE + MAXNODE);
    EXPECT_NE(file.find("\r\nZONE N=  5001, E=  5000, F=FEPOINT\r\n"), std::string::npos);
}

}  // namespace
}  // namespace korva
