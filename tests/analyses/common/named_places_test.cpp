// Points and lines as the command line and the places tables give them.
#include "analyses/common/named_places.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "analyses/common/csv_input.h"
#include "base/failure.h"
#include "base/plain_number.h"
#include "support/run_program.h"

namespace korva {
namespace {

// Turns an expected refusal into text that can be compared: the message of the Failure thrown, or
// "no failure" when the call returns. An exception of another type is not caught here and fails
// the test that made the call.
std::string failure_of(const std::function<void()>& run) {
    try {
        run();
    } catch (const Failure& f) {
        return f.what();
    }
    return "no failure";
}

TEST(NamedPlaces, ReadsPointsNamedOrNot) {
    const NamedPoint named = parse_point("P3=12.5,-3e-1", "--at");
    EXPECT_EQ(named.name, "P3");
    EXPECT_EQ(named.at.x, 12.5);
    EXPECT_EQ(named.at.y, -0.3);
    // The blank after the comma is accepted and leaves no trace in the made name, which is built
    // from the numbers read.
    const NamedPoint unnamed = parse_point("4, 2", "--at");
    EXPECT_EQ(unnamed.name, "x4_y2");
    EXPECT_EQ(unnamed.at.y, 2.0);
    // In turn: a coordinate too few, one too many, a word, then inf and nan, which C++ number
    // parsing can accept but a place cannot have.
    for (const char* bad : {"P3=1", "P3=1,2,3", "P3=a,2", "P3=1,inf", "P3=1,nan"}) {
        EXPECT_EQ(failure_of([&] { parse_point(bad, "--at"); }),
                  std::string("korvaconv: bad point: ") + bad + " (--at NAME=X,Y or X,Y)");
    }
    // An equals sign promises a name, so nothing or only blanks before it is an error with its own
    // reason, not an unnamed point at 1,2.
    for (const char* empty : {"=1,2", "  =1,2"}) {
        EXPECT_EQ(failure_of([&] { parse_point(empty, "--at"); }),
                  std::string("korvaconv: bad point: ") + empty + " (the name is empty)");
    }
}

// Made names hold no comma, quote or blank, whatever the numbers: a CSV
// header and a plotting tool take them as they are.
TEST(NamedPlaces, NamesUnnamedPlacesAfterWhereTheyLie) {
    // The cases cover whole numbers, a negative fraction and exponents: 1e-9 comes out as 1e-09,
    // and 500012.25 keeps all its digits.
    const std::pair<Vertex, const char*> points[] = {
        {{120, 5}, "x120_y5"}, {{-0.5, 1e-9}, "x-0.5_y1e-09"}, {{500012.25, -3e21}, "x500012.25_y-3e+21"}};
    for (const auto& [at, name] : points) {
        EXPECT_EQ(point_name(at), name);
        // The same numbers written as text and parsed without a name must lead to the same name,
        // so a made name does not depend on which way the point came in.
        EXPECT_EQ(parse_point(plain_number(at.x) + "," + plain_number(at.y), "--at").name, name);
    }
    // Only the first and last vertices enter the made name. The middle one, 15,3, is missing from
    // it but still counts among the three vertices.
    EXPECT_EQ(parse_polyline("0,-2:15,3:30,8", "--line").name, "x0_y-2_to_x30_y8");
    EXPECT_EQ(parse_polyline("0,-2:15,3:30,8", "--line").vertices.size(), 3u);
}

TEST(NamedPlaces, ReadsPolylines) {
    const NamedPolyline line = parse_polyline("dam=0,0:1,2:3,2.5", "--line");
    EXPECT_EQ(line.name, "dam");
    ASSERT_EQ(line.vertices.size(), 3u);
    EXPECT_EQ(line.vertices[2].x, 3.0);
    EXPECT_EQ(line.vertices[2].y, 2.5);
    // One vertex, named or not; a vertex with one coordinate; an empty vertex after a trailing
    // colon; a semicolon as separator; an empty and a blank name.
    for (const char* bad : {"dam=0,0", "0,0", "dam=0,0:1", "dam=0,0:1,1:", "dam=0,0;1,1", "=0,0:1,1", " =0,0:1,1"}) {
        EXPECT_NE(failure_of([&] { parse_polyline(bad, "--line"); }).find("bad line: "), std::string::npos) << bad;
    }
    EXPECT_EQ(failure_of([&] { parse_polyline("=0,0:1,1", "--line"); }),
              "korvaconv: bad line: =0,0:1,1 (the name is empty)");
}

TEST(NamedPlaces, ReadsATableWithOrWithoutHeader) {
    const testing::ScratchDir dir;
    // The two tables differ in header, line ends, a blank row and a quoted comma, yet both must
    // give two points with the same second one. The first names differ, so that of with.csv is
    // checked after the loop.
    dir.write("with.csv", "name,x,y\r\n\"P1, left\",1,2\r\n\r\nP2,3.5,-1\r\n");
    dir.write("without.csv", "P1,1,2\nP2,3.5,-1\n");
    for (const char* file : {"with.csv", "without.csv"}) {
        const std::vector<NamedPoint> points = read_points_file((dir.path() / file).string());
        ASSERT_EQ(points.size(), 2u) << file;
        EXPECT_EQ(points[1].name, "P2");
        EXPECT_EQ(points[1].at.x, 3.5);
        EXPECT_EQ(points[1].at.y, -1.0);
    }
    EXPECT_EQ(read_points_file((dir.path() / "with.csv").string())[0].name, "P1, left");
}

struct TableCase {
    const char* name;
    std::string text;
    std::string failure;  // after the file's name; "": read, its first point `first`
    const char* first = "";
};

// A first row is a header only when neither coordinate is a number: a
// number in one of them makes it a row, and its typo an error.
const TableCase kTables[] = {
    {"header", "name,x,y\nP1,1,2\n", "", "P1"},
    {"header_of_other_words", "Punkt,Rechts,Hoch\nP1,1,2\n", "", "P1"},
    {"no_header", "P1,1,2\n", "", "P1"},
    {"typo_in_first_row_y", "toe,1.5,O\nP1,1,2\n", " (line 1: y is not a number: O)"},
    {"typo_in_first_row_x", "toe,l.5,0\n", " (line 1: x is not a number: l.5)"},
    {"header_twice", "name,x,y\nname,x,y\n", " (line 2: x is not a number: x)"},
    {"typo_later", "name,x,y\nP1,1,2\n\nP2,3,4,\n", " (line 4: name,x,y expected)"},
    {"infinite", "P1,1,inf\n", " (line 1: y is not a number: inf)"},
    {"byte_order_mark", "\xEF\xBB\xBFP1,1,2\n", "", "P1"},
    {"byte_order_mark_and_header", "\xEF\xBB\xBFname,x,y\nP1,1,2\n", "", "P1"},
    {"empty_name", "name,x,y\nP1,1,2\n,3,4\n", " (line 3: the name is empty)"},
    {"blank_name", "  ,3,4\n", " (line 1: the name is empty)"},
    {"quoted_empty_name", "\"\",3,4\n", " (line 1: the name is empty)"},
};

TEST(NamedPlaces, TellsAHeaderFromARowWithATypo) {
    const testing::ScratchDir dir;
    const std::string path = (dir.path() / "t.csv").string();
    for (const TableCase& c : kTables) {
        // Each case overwrites the same file, so one path serves every expected message.
        dir.write("t.csv", c.text);
        if (c.failure.empty()) {
            const std::vector<NamedPoint> points = read_points_file(path);
            // A count of one catches both mistakes: a header read as a point would give two or a
            // failure, and a first row taken for a header would give none in the table without
            // one.
            ASSERT_EQ(points.size(), 1u) << c.name;
            EXPECT_EQ(points[0].name, c.first) << c.name;
        } else {
            EXPECT_EQ(failure_of([&] { read_points_file(path); }), "korvaconv: bad row of places: " + path + c.failure)
                << c.name;
            EXPECT_EQ(failure_of([&] { read_polylines_file(path); }),
                      "korvaconv: bad row of places: " + path + c.failure)
                << c.name;
        }
    }
}

TEST(NamedPlaces, RefusesTablesThatAreNoFilesOrTooLarge) {
    const testing::ScratchDir dir;
    const std::string path = (dir.path() / "t.csv").string();
    EXPECT_EQ(failure_of([&] { read_points_file(path + ".missing"); }), "korvaconv: file not found: " + path + ".missing");
    // This device yields bytes without end, so the message must name its kind and not its size.
    EXPECT_EQ(failure_of([&] { read_points_file("/dev/zero"); }), "korvaconv: not a regular file: /dev/zero");
    EXPECT_EQ(failure_of([&] { read_points_file(dir.path().string()); }),
              "korvaconv: cannot open file: " + dir.path().string() + " (Is a directory)");
    // Blank rows pad the table to the bound exactly; one byte more is refused.
    const std::string row = "P1,1,2";
    // The row has 6 characters, so kTableBytes - 6 line ends fill the file to the bound. The first
    // of them ends the row and the others are blank rows, hence one point.
    dir.write("t.csv", row + std::string(static_cast<std::size_t>(kTableBytes) - row.size(), '\n'));
    EXPECT_EQ(read_points_file(path).size(), 1u);
    dir.write("t.csv", row + std::string(static_cast<std::size_t>(kTableBytes) - row.size() + 1, '\n'));
    EXPECT_EQ(failure_of([&] { read_points_file(path); }),
              "korvaconv: table too large: " + path + " (more than " + std::to_string(kTableBytes) + " bytes)");
}

// By identity: a link or a second name of a table is refused as the output
// too; a file that is not a table, and standard output, are not.
TEST(NamedPlaces, RefusesAnOutputThatIsATableRead) {
    const testing::ScratchDir dir;
    dir.write("t.csv", "P1,1,2\n");
    dir.write("other.csv", "");
    const std::string table = (dir.path() / "t.csv").string();
    std::filesystem::create_symlink(table, dir.path() / "link.csv");
    // A hard link is a directory entry of its own with nothing to resolve, so comparing paths
    // would not find it; the file itself has to be compared.
    std::filesystem::create_hard_link(table, dir.path() / "hard.csv");
    // The missing input comes first: the check must pass over it and still reach the table behind
    // it.
    const std::vector<std::string> inputs = {(dir.path() / "other.csv").string() + ".missing", table};
    for (const char* output : {"t.csv", "link.csv", "hard.csv"}) {
        const std::string path = (dir.path() / output).string();
        EXPECT_EQ(failure_of([&] { refuse_output_over_tables(path, inputs); }),
                  "korvaconv: output file is a table of places: " + path + " (read from " + table + ")");
    }
    const std::string other = (dir.path() / "other.csv").string();
    // An existing file that is no input, a file not there yet, and standard output. For the first,
    // only its name with ".missing" added is among the inputs.
    for (const std::string& fine : {other, (dir.path() / "new.csv").string(), std::string("-")}) {
        EXPECT_EQ(failure_of([&] { refuse_output_over_tables(fine, inputs); }), "no failure") << fine;
    }
}

TEST(NamedPlaces, MakesPolylinesOfConsecutiveRows) {
    const testing::ScratchDir dir;
    dir.write("lines.csv", "name,x,y\nA,0,0\nA,1,0\nA,1,1\nB,5,5\nB,6,6\n");
    const std::vector<NamedPolyline> lines = read_polylines_file((dir.path() / "lines.csv").string());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].vertices.size(), 3u);
    EXPECT_EQ(lines[1].name, "B");
    // The short line is the last one, so no change of name follows it: the vertex count must be
    // checked at the end of the table too.
    dir.write("short.csv", "A,0,0\nA,1,0\nB,5,5\n");
    EXPECT_NE(failure_of([&] { read_polylines_file((dir.path() / "short.csv").string()); }).find("line with one vertex"),
              std::string::npos);
}

}  // namespace
}  // namespace korva
