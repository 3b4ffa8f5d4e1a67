// The places `probe` and `flux` are asked about, as users give them, through
// the real binary: tables that are no files or too large, an output over a
// table, a typo in a table's first row, a byte order mark, empty names, and
// the names of places given without one. The model: four unit squares over
// [0,2] x [0,2], pressure head 10 + x - y in step 1 (total head 10 + x),
// velocity (2, -1) everywhere, so a point's total head is 10 + x and a line
// across the whole mesh along x = 0.5 carries |2| x 2 = 4 without its sign.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "result_file.h"
#include "support/run_program.h"

namespace korva::testing {
namespace {

using Args = std::vector<std::string>;

std::string squares_file() {
    fixture::Model m;
    m.title = "PLACES SQUARES";
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) m.coords.emplace_back(i, j);
    }
    m.elements = {{1, 2, 5, 4, 1}, {2, 3, 6, 5, 1}, {4, 5, 8, 7, 2}, {5, 6, 9, 8, 2}};
    fixture::Step s;
    s.istep = 1;
    s.time = 60.0;
    for (const auto& [x, y] : m.coords) s.nodes.push_back({0, 10 + x - y, 0.0});
    s.velocity.assign(4, {2.0, -1.0});
    return fixture::encode(m, {s});
}

class Places : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("r.res", squares_file());
        dir.write("points.csv", "name,x,y\nP1,0.5,0.5\n");
        dir.write("lines.csv", "name,x,y\nL1,0.5,0\nL1,0.5,2\n");
        std::filesystem::create_symlink("points.csv", dir.path() / "points-link.csv");
        std::filesystem::create_symlink("lines.csv", dir.path() / "lines-link.csv");
    }

    RunResult run(const Args& args) const {
        Args all = {args[0], "r.res"};
        all.insert(all.end(), args.begin() + 1, args.end());
        return dir.run_args(all);
    }

    ScratchDir dir;
};

struct Refusal {
    const char* name;
    std::string table;  // written to t.csv first, unless empty
    Args args;          // the command first; RESULT is put after it
    std::string err;
};

const Refusal kRefusals[] = {
    {"points_from_a_device", "", {"probe", "--points", "/dev/zero"}, "korvaconv: not a regular file: /dev/zero\n"},
    {"lines_from_a_device", "", {"flux", "--lines", "/dev/zero"}, "korvaconv: not a regular file: /dev/zero\n"},
    {"points_from_a_folder", "", {"probe", "--points", "."}, "korvaconv: cannot open file: . (Is a directory)\n"},
    {"output_over_the_points", "", {"probe", "--points", "points.csv", "-o", "points.csv"},
     "korvaconv: output file is a table of places: points.csv (read from points.csv)\n"},
    {"output_over_a_link_to_the_points", "", {"probe", "--points", "points.csv", "-o", "points-link.csv"},
     "korvaconv: output file is a table of places: points-link.csv (read from points.csv)\n"},
    {"output_over_the_lines", "", {"flux", "--lines", "lines-link.csv", "-o", "lines.csv"},
     "korvaconv: output file is a table of places: lines.csv (read from lines-link.csv)\n"},
    {"typo_in_the_first_point", "toe,1.5,O\nP1,0.5,0.5\n", {"probe", "--points", "t.csv"},
     "korvaconv: bad row of places: t.csv (line 1: y is not a number: O)\n"},
    {"typo_in_the_first_vertex", "toe,1.5,O\ntoe,1.5,2\n", {"flux", "--lines", "t.csv"},
     "korvaconv: bad row of places: t.csv (line 1: y is not a number: O)\n"},
    {"empty_name_in_a_table", "name,x,y\n,0.5,0.5\n", {"probe", "--points", "t.csv"},
     "korvaconv: bad row of places: t.csv (line 2: the name is empty)\n"},
    {"empty_name_of_a_point", "", {"probe", "--at", "=0.5,0.5"},
     "korvaconv: bad point: =0.5,0.5 (the name is empty)\n"},
    {"empty_name_of_a_line", "", {"flux", "--line", "=0.5,0:0.5,2"},
     "korvaconv: bad line: =0.5,0:0.5,2 (the name is empty)\n"},
    // A made name is a name like any other: one the user gave already is
    // refused as for two given names.
    {"made_name_taken", "", {"probe", "--at", "x0.5_y0.5=1.5,1.5", "--at", "0.5,0.5"},
     "korvaconv: two places of one name: x0.5_y0.5\n"},
    {"made_line_name_taken", "", {"flux", "--line", "0.5,0:0.5,2", "--line", "0.5,0:1,1:0.5,2"},
     "korvaconv: two lines of one name: x0.5_y0_to_x0.5_y2\n"},
};

// Each refused before any step is read, with the tables as they were.
TEST_F(Places, RefusesTablesAndNamesItCannotTrust) {
    for (const Refusal& c : kRefusals) {
        if (!c.table.empty()) dir.write("t.csv", c.table);
        const RunResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_EQ(r.err, c.err) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_EQ(dir.read("points.csv"), "name,x,y\nP1,0.5,0.5\n") << c.name;
        EXPECT_EQ(dir.read("lines.csv"), "name,x,y\nL1,0.5,0\nL1,0.5,2\n") << c.name;
    }
}

// A sparse file: no bytes written, its size alone is refused, before it is read.
TEST_F(Places, RefusesATableLargerThanTheBound) {
    dir.write("big.csv", "P1,0.5,0.5\n");
    std::filesystem::resize_file(dir.path() / "big.csv", 10'000'001);
    const RunResult r = run({"probe", "--points", "big.csv"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "korvaconv: table too large: big.csv (more than 10000000 bytes)\n");
}

struct Header {
    const char* name;
    std::string table;  // written to t.csv first, unless empty
    Args args;
    std::string out;  // without the CR of each line end
};

// Made names need no quotes; a byte order mark is no part of a name.
const Header kHeaders[] = {
    {"unnamed_point", "", {"probe", "--at", "0.5,0.5", "--at", "P1=1.5,1"},
     "step,time,x0.5_y0.5.total_head,P1.total_head\n1,60,10.5,11.5\n"},
    {"unnamed_point_long", "", {"probe", "--at", "0.5,0.5", "--long"},
     "step,time,place,x,y,field,value\n1,60,x0.5_y0.5,0.5,0.5,total_head,10.5\n"},
    {"table_with_byte_order_mark", "\xEF\xBB\xBFP1,0.5,0.5\n", {"probe", "--points", "t.csv"},
     "step,time,P1.total_head\n1,60,10.5\n"},
    {"header_with_byte_order_mark", "\xEF\xBB\xBFname,x,y\r\nP1,0.5,0.5\r\n", {"probe", "--points", "t.csv"},
     "step,time,P1.total_head\n1,60,10.5\n"},
    {"output_beside_the_table", "", {"probe", "--points", "points.csv", "-o", "-"},
     "step,time,P1.total_head\n1,60,10.5\n"},
};

TEST_F(Places, NamesColumnsWithoutQuotes) {
    for (const Header& c : kHeaders) {
        if (!c.table.empty()) dir.write("t.csv", c.table);
        Args args = c.args;
        args.push_back("-q");
        const RunResult r = run(args);
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, crlf(c.out)) << c.name;
    }
}

// The sign of a line is not asked here: its absolute total is |2| x 2.
TEST_F(Places, MeasuresALineWithoutAName) {
    const RunResult r = run({"flux", "--line", "0.5,0:0.5,2", "-o", "q.csv", "-q"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string table = dir.read("q.csv");
    EXPECT_EQ(table.substr(0, table.find('\n') + 1), "step,time,x0.5_y0_to_x0.5_y2,x0.5_y0_to_x0.5_y2.absolute\r\n");
    EXPECT_EQ(table.substr(table.rfind(',') + 1), "4\r\n");
}

// The result file declares no units: the help says whose they are.
TEST_F(Places, HelpSaysTheUnitsAreTheAnalysis) {
    const RunResult probe = dir.run_args({"help", "probe"});
    EXPECT_NE(probe.out.find("Units are those of the analysis"), std::string::npos) << probe.out;
    const RunResult flux = dir.run_args({"help", "flux"});
    EXPECT_NE(flux.out.find("thickness in length^2/time"), std::string::npos) << flux.out;
}

}  // namespace
}  // namespace korva::testing
