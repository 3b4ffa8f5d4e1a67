// `korvaconv probe` through the real binary, on a 3 x 3 grid of two
// quadrilaterals and four triangles (one inactive) whose pressure head is
// linear, P = 10 + 2x - 3y + k in step k (so the total head is
// 10 + 2x - 2y + k), Q = 5 - x + 4y, and whose element velocities are whole
// numbers: every expected value below is worked out from those formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "result_file.h"
#include "support/run_program.h"
#include "support/pdf_pages.h"

namespace korva::testing {
namespace {

using Args = std::vector<std::string>;

// Element velocities in step 1 (step k: k times as much); the sixth element
// is inactive.
const std::pair<double, double> kVelocity[] = {{1, 0}, {0, 2}, {-1, 2}, {3, 4}, {6, 8}, {100, 100}};

fixture::Model grid_model() {
    fixture::Model m;
    m.title = "PROBE GRID";
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) m.coords.emplace_back(i, j);
    }
    m.elements = {{1, 2, 5, 4, 1}, {2, 3, 6, 5, 2}, {4, 5, 8, 8, 1}, {5, 6, 9, 9, 1}, {5, 9, 8, 8, 3}, {4, 8, 7, 7, 0}};
    return m;
}

fixture::Step grid_step(const fixture::Model& m, int k) {
    fixture::Step s;
    s.istep = k;
    s.time = 3600.0 * k;
    for (std::size_t n = 0; n < m.coords.size(); ++n) {
        const auto [x, y] = m.coords[n];
        s.nodes.push_back({static_cast<std::int32_t>((n + 1) % 3), 10 + 2 * x - 3 * y + k, 5 - x + 4 * y});
    }
    for (const auto& [vx, vy] : kVelocity) s.velocity.emplace_back(k * vx, k * vy);
    return s;
}

std::string grid_file(int steps) {
    const fixture::Model m = grid_model();
    std::vector<fixture::Step> list;
    for (int k = 1; k <= steps; ++k) list.push_back(grid_step(m, k));
    return fixture::encode(m, list);
}

class Probe : public ::testing::Test {
protected:
    void SetUp() override { dir.write("r.res", grid_file(2)); }

    RunResult probe(Args args) const {
        args.insert(args.begin(), {"probe", "r.res"});
        return dir.run_args(args);
    }

    ScratchDir dir;
};

// The columns follow the places in the order given. Node 5 averages the velocities of its five active elements; B lies on the
// edge of elements 1 and 2 and takes element 1's velocity (the lower number);
// C lies in triangle 4 at weights 1/4, 1/4, 1/2.
TEST_F(Probe, WritesOneRowPerStepWithAColumnPerPlaceAndField) {
    const RunResult r = probe({"--at", "A=0.5,0.5", "--node", "5", "--at", "B=1,0.25", "--at", "C=1.75,1.5", "--field",
                               "total_head,velocity", "-o", "out.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string table =
        crlf("step,time,A.total_head,A.velocity_x,A.velocity_y,N5.total_head,N5.velocity_x,N5.velocity_y,"
             "B.total_head,B.velocity_x,B.velocity_y,C.total_head,C.velocity_x,C.velocity_y\n"
             "1,3600,11,1,0,11,1.8,3.2,12.5,1,0,11.5,3,4\n"
             "2,7200,12,2,0,12,3.6,6.4,13.5,2,0,12.5,6,8\n");
    EXPECT_EQ(dir.read("out.csv"), table);
    EXPECT_EQ(r.err, "korvaconv: wrote 2 steps (1, 2; TIME 3600 to 7200) of r.res to out.csv (" +
                         std::to_string(table.size()) + " bytes) in " + r.err.substr(r.err.rfind(" in ") + 4));
}

TEST_F(Probe, WritesTidyRowsToStandardOutput) {
    const RunResult r = probe({"--node", "5", "--at", "C=1.75,1.5", "--field", "pressure_head,Q", "--long", "--steps",
                               "last", "-q"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, crlf("step,time,place,x,y,field,value\n"
                          "2,7200,N5,1,1,pressure_head,11\n"
                          "2,7200,N5,1,1,Q,8\n"
                          "2,7200,C,1.75,1.5,pressure_head,11\n"
                          "2,7200,C,1.75,1.5,Q,9.25\n"));
}

TEST_F(Probe, GivesSpeedsAndNodeCodes) {
    const RunResult speed = probe({"--at", "C=1.75,1.5", "--field", "speed", "-o", "-", "-q"});
    EXPECT_EQ(speed.out, crlf("step,time,C.speed\n1,3600,5\n2,7200,10\n"));
    const RunResult code = probe({"--node", "5", "--node", "9", "--field", "NCODE", "-q"});
    EXPECT_EQ(code.out, crlf("step,time,N5.NCODE,N9.NCODE\n1,3600,2,0\n2,7200,2,0\n"));
}

// Total head 10 + 2x - 2y + k: the gradient (2, -2) in every element, at a
// point and at a node alike.
TEST_F(Probe, GivesTheGradient) {
    const RunResult r = probe({"--at", "C=1.75,1.5", "--node", "5", "--field", "gradient", "--steps", "last", "-q"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string magnitude = "2.8284271247461903";  // 2√2, to the last digit
    EXPECT_EQ(r.out, crlf("step,time,C.gradient_x,C.gradient_y,C.gradient,N5.gradient_x,N5.gradient_y,N5.gradient\n"
                          "2,7200,2,-2," + magnitude + ",2,-2," + magnitude + "\n"));
}

struct Refusal {
    const char* name;
    Args args;
    std::string line;  // the start of the failure line
};

// The refusals themselves are tested in process (the places and the fields:
// tests/analyses/probe/probe_sink_test.cpp; the points' words:
// tests/analyses/common/named_places_test.cpp): here the status, the one
// line and no output, for a refusal of the product and of the command.
const Refusal kRefusals[] = {
    {"outside_the_mesh", {"--at", "P=3,0.5"},
     "korvaconv: point outside the flow region: r.res (P at 3,0.5: the nearest active element, 2, is 1 away)\n"},
    {"no_place", {}, "korvaconv: no place to probe: r.res (give --node, --at or --points)\n"},
};

// Each before any step is read: nothing on standard output, no output file.
TEST_F(Probe, RefusesWhatItCannotAnswerBeforeAnyStep) {
    for (const Refusal& c : kRefusals) {
        Args args = c.args;
        args.insert(args.end(), {"-o", "out.csv"});
        const RunResult r = probe(args);
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_EQ(r.err.rfind(c.line, 0), 0u) << c.name << ": " << r.err;
        EXPECT_FALSE(dir.exists("out.csv")) << c.name;
    }
}

TEST_F(Probe, ShowsItsOwnUsageForAUsageError) {
    for (const Args& args : {Args{"probe"}, Args{"probe", "r.res", "--node", "x"}, Args{"flux", "r.res", "--bogus"}}) {
        const RunResult r = dir.run_args(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind("usage: korvaconv " + args[0] + " [OPTIONS] RESULT\n", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// The output is opened as a product's is: never over the result file, never
// a special file; the failure leaves the result file as it was.
TEST_F(Probe, KeepsItsOutputOffTheResultFile) {
    const RunResult r = probe({"--node", "1", "-o", "r.res"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "korvaconv: output file is the result file: r.res\n");
    EXPECT_EQ(dir.read("r.res"), grid_file(2));
    const RunResult missing = probe({"--node", "1", "-o", "no/such/folder/out.csv"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "korvaconv: output folder not found: no/such/folder\n");
}

TEST_F(Probe, EndsWithTheStatusesOfAConversion) {
    const RunResult none = probe({"--node", "1", "--steps", "7"});
    EXPECT_EQ(none.status, 3);
    EXPECT_EQ(none.out, crlf("step,time,N1.total_head\n"));
    EXPECT_EQ(none.err, "korvaconv: no step matched the selection: r.res holds 2 step groups, steps 1, 2\n");

    const std::string whole = grid_file(2);
    dir.write("cut.res", whole.substr(0, whole.size() - 10));
    const RunResult cut = dir.run_args({"probe", "cut.res", "--node", "1", "-q"});
    EXPECT_EQ(cut.status, 4);
    EXPECT_EQ(cut.out, crlf("step,time,N1.total_head\n1,3600,11\n"));
    EXPECT_NE(cut.err.find("1 complete step group before it"), std::string::npos) << cut.err;
}

// --plot alone: the chart and nothing else, no table on standard output;
// the summary names the chart.
TEST_F(Probe, DrawsOnlyTheChartWithoutAnOutput) {
    const RunResult r = probe({"--at", "A=0.5,0.5", "--node", "5", "--plot", "x.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(dir.read("x.png").substr(0, 4), "\x89PNG");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name[0] != '.') files.push_back(name);  // the run's own .stdout and .stderr
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"r.res", "x.png"}));
    EXPECT_EQ(r.err.rfind("korvaconv: wrote 2 steps (1, 2; TIME 3600 to 7200) of r.res to x.png (", 0), 0u) << r.err;
}

// A page per field column: the total head and the velocity's x and y.
TEST_F(Probe, DrawsAPdfPagePerFieldBesideTheTable) {
    const RunResult r = probe({"--at", "A=0.5,0.5", "--field", "total_head,velocity", "-o", "h.csv", "--plot", "h.pdf",
                               "--time-unit", "s", "--length-unit", "m", "-q"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.read("h.csv"), crlf("step,time,A.total_head,A.velocity_x,A.velocity_y\n1,3600,11,1,0\n2,7200,12,2,0\n"));
    EXPECT_EQ(pdf_pages((dir.path() / "h.pdf").string()), 3);
}

// Refused before the result file is read, naming the file: no output.
TEST_F(Probe, RefusesAChartItCannotName) {
    const Refusal refusals[] = {
        {"extension", {"--plot", "x.jpg"}, "korvaconv: cannot tell the picture format from the output name: x.jpg (.png, .svg or .pdf)\n"},
        {"one file", {"-o", "same.png", "--plot", "./same.png"},
         "korvaconv: the table and the chart would be one file: ./same.png (name two files)\n"},
        {"time unit", {"--plot", "x.png", "--time-unit", "week"}, "korvaconv: unknown time unit: week (s, min, h or d)\n"},
        {"no folder", {"-o", "t.csv", "--plot", "none/x.png"}, "korvaconv: output folder not found: none\n"},
        {"the result file", {"--plot", "link.png"}, "korvaconv: output file is the result file: r.res\n"},
    };
    std::filesystem::create_symlink("r.res", dir.path() / "link.png");
    for (const Refusal& c : refusals) {
        Args args = c.args;
        args.insert(args.end(), {"--node", "1"});
        const RunResult r = probe(args);
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_EQ(r.err, c.line) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_FALSE(dir.exists("x.jpg") || dir.exists("x.png") || dir.exists("same.png") || dir.exists("t.csv")) << c.name;
        EXPECT_EQ(dir.read("r.res"), grid_file(2)) << c.name;
    }
}

bool python_available() {
    static const bool available = std::system("/usr/bin/python3 -c 'import csv' > /dev/null 2>&1") == 0;
    return available;
}

// Names with commas and quotes, read back with Python's csv module; the
// wide and the long form hold the same numbers.
TEST_F(Probe, WritesCsvThatPythonReadsBack) {
    if (!python_available()) GTEST_SKIP() << "no /usr/bin/python3";
    dir.write("places.csv", "name,x,y\r\n\"C, \"\"right\"\"\",1.75,1.5\r\n");
    const Args places = {"--node", "5", "--at", "say \"A\"=0.5,0.5", "--points", "places.csv", "--field",
                         "total_head,Q,velocity", "-q"};
    Args wide = places, tidy = places;
    wide.insert(wide.end(), {"-o", "wide.csv"});
    tidy.insert(tidy.end(), {"--long", "-o", "long.csv"});
    ASSERT_EQ(probe(wide).status, 0);
    ASSERT_EQ(probe(tidy).status, 0);
    dir.write("check.py",
              "import csv\n"
              "wide = list(csv.DictReader(open('wide.csv', newline='')))\n"
              "tidy = list(csv.DictReader(open('long.csv', newline='')))\n"
              "assert list(wide[0])[:3] == ['step', 'time', 'N5.total_head'], list(wide[0])\n"
              "assert 'say \"A\".Q' in wide[0] and 'C, \"right\".velocity_y' in wide[0], list(wide[0])\n"
              "assert len(tidy) == 2 * 3 * 4, len(tidy)\n"
              "for row in tidy:\n"
              "    step = [w for w in wide if w['step'] == row['step']][0]\n"
              "    assert float(step[row['place'] + '.' + row['field']]) == float(row['value']), row\n"
              "assert float(wide[1]['C, \"right\".Q']) == 9.25\n"
              "print('same')\n");
    const std::string command = "cd '" + dir.path().string() + "' && /usr/bin/python3 check.py > check.out 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << dir.read("check.out");
    EXPECT_EQ(dir.read("check.out"), "same\n");
}

}  // namespace
}  // namespace korva::testing
