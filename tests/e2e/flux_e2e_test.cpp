// `korvaconv flux` through the real binary, on four unit squares over
// [0,2] x [0,2] whose water moves at (2, -1) in step 1 and twice that in
// step 2: every expected number is (v · n) × the length inside the mesh,
// n the right normal of the line's direction (water crossing from the
// line's left to its right counts positive).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "result_file.h"
#include "support/run_program.h"
#include "support/pdf_pages.h"

namespace korva::testing {
namespace {

std::string squares_file() {
    fixture::Model m;
    m.title = "FLUX SQUARES";
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) m.coords.emplace_back(i, j);
    }
    m.elements = {{1, 2, 5, 4, 1}, {2, 3, 6, 5, 1}, {4, 5, 8, 7, 2}, {5, 6, 9, 8, 2}};
    std::vector<fixture::Step> steps;
    for (int k = 1; k <= 2; ++k) {
        fixture::Step s;
        s.istep = k;
        s.time = 3600.0 * k;
        s.nodes.assign(9, {0, 0.0, 0.0});
        s.velocity.assign(4, {2.0 * k, -1.0 * k});
        steps.push_back(s);
    }
    return fixture::encode(m, steps);
}

// V runs up the sides the elements share at x = 1 (its right is +x, the
// water goes +x: positive); H crosses at y = 1.5 going +x (its right is -y,
// the water goes -y: positive); P has half its length left of the mesh.
TEST(Flux, WritesTheDischargeOfEveryLineStepByStep) {
    ScratchDir dir;
    dir.write("r.res", squares_file());
    const RunResult r = dir.run_args({"flux", "r.res", "--line", "V=1,0:1,2", "--line", "H=0,1.5:2,1.5", "--line",
                                      "P=-1,0.5:1,0.5", "-o", "q.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.read("q.csv"), crlf("step,time,V,H,P,V.absolute,H.absolute,P.absolute\n"
                                      "1,3600,4,2,1,4,2,1\n"
                                      "2,7200,8,4,2,8,4,2\n"));
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1),
              "korvaconv: warning: line P: 1 of its length 2 lies outside the flow region and counts zero\n");
    EXPECT_NE(r.err.find("korvaconv: wrote 2 steps"), std::string::npos) << r.err;
}

// A polyline from a table, crossing the mesh and coming back: the signed
// total cancels, the absolute total adds both crossings.
TEST(Flux, ReadsPolylinesFromATable) {
    ScratchDir dir;
    dir.write("r.res", squares_file());
    dir.write("lines.csv", "name,x,y\n\"there, back\",0.5,0.5\n\"there, back\",1.5,0.5\n\"there, back\",0.5,0.5\n");
    const RunResult r = dir.run_args({"flux", "r.res", "--lines", "lines.csv", "--steps", "2", "-q"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, crlf("step,time,\"there, back\",\"there, back.absolute\"\n2,7200,0,4\n"));
}

// The volumes to each step, trapezoidal from the first: V's 4 and 8 over
// the 3600 s between give 21600; H's and P's half and a quarter of that.
TEST(Flux, AddsTheCumulativeDischargeAndDrawsItsChart) {
    ScratchDir dir;
    dir.write("r.res", squares_file());
    const RunResult r = dir.run_args({"flux", "r.res", "--line", "V=1,0:1,2", "--line", "H=0,1.5:2,1.5", "--line",
                                      "P=-1,0.5:1,0.5", "--cumulative", "-o", "q.csv", "--plot", "q.svg", "-q"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.read("q.csv"),
              crlf("step,time,V,H,P,V.absolute,H.absolute,P.absolute,V.cumulative,H.cumulative,P.cumulative\n"
                   "1,3600,4,2,1,4,2,1,0,0,0\n"
                   "2,7200,8,4,2,8,4,2,21600,10800,5400\n"));
    EXPECT_EQ(dir.read("q.svg").rfind("<?xml", 0), 0u);
    // A PDF page each for the signed, the absolute and the cumulative totals.
    const RunResult pdf = dir.run_args({"flux", "r.res", "--line", "V=1,0:1,2", "--cumulative", "--plot", "q.pdf", "-q"});
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    EXPECT_EQ(pdf.out, "");
    EXPECT_EQ(pdf_pages(dir.path() / "q.pdf"), 3);
}

TEST(Flux, RefusesLinesItCannotRead) {
    ScratchDir dir;
    dir.write("r.res", squares_file());
    const RunResult none = dir.run_args({"flux", "r.res", "-o", "q.csv"});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "korvaconv: no line to measure: r.res (give --line or --lines)\n");
    const RunResult bad = dir.run_args({"flux", "r.res", "--line", "A=0,0", "-o", "q.csv"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "korvaconv: bad line: A=0,0 (--line [NAME=]X1,Y1:X2,Y2[:X3,Y3...])\n");
    const RunResult twice = dir.run_args({"flux", "r.res", "--line", "A=0,0:1,1", "--line", "A=0,1:1,0", "-o", "q.csv"});
    EXPECT_EQ(twice.status, 2);
    EXPECT_EQ(twice.err, "korvaconv: two lines of one name: A\n");
    EXPECT_FALSE(dir.exists("q.csv"));
}

}  // namespace
}  // namespace korva::testing
