// Points and lines as the command line and the places tables give them.
#include "analyses/common/named_places.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "support/run_program.h"

namespace korva {
namespace {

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
    const NamedPoint unnamed = parse_point("4, 2", "--at");
    EXPECT_EQ(unnamed.name, "4, 2");
    EXPECT_EQ(unnamed.at.y, 2.0);
    for (const char* bad : {"P3=1", "P3=1,2,3", "=1,2", "P3=a,2", "P3=1,inf", "P3=1,nan"}) {
        EXPECT_EQ(failure_of([&] { parse_point(bad, "--at"); }),
                  std::string("korvaconv: bad point: ") + bad + " (--at NAME=X,Y or X,Y)");
    }
}

TEST(NamedPlaces, ReadsPolylines) {
    const NamedPolyline line = parse_polyline("dam=0,0:1,2:3,2.5", "--line");
    EXPECT_EQ(line.name, "dam");
    ASSERT_EQ(line.vertices.size(), 3u);
    EXPECT_EQ(line.vertices[2].x, 3.0);
    EXPECT_EQ(line.vertices[2].y, 2.5);
    for (const char* bad : {"dam=0,0", "0,0:1,1", "dam=0,0:1", "dam=0,0:1,1:", "dam=0,0;1,1"}) {
        EXPECT_NE(failure_of([&] { parse_polyline(bad, "--line"); }).find("bad line: "), std::string::npos) << bad;
    }
}

TEST(NamedPlaces, ReadsATableWithOrWithoutHeader) {
    const testing::ScratchDir dir;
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

TEST(NamedPlaces, NamesTheBadRowOfATable) {
    const testing::ScratchDir dir;
    dir.write("bad.csv", "name,x,y\nP1,1,2\n\nP2,3\n");
    const std::string path = (dir.path() / "bad.csv").string();
    EXPECT_EQ(failure_of([&] { read_points_file(path); }),
              "korvaconv: bad row of places: " + path + " (line 4: name,x,y expected)");
    EXPECT_EQ(failure_of([&] { read_points_file(path + ".missing"); }), "korvaconv: file not found: " + path + ".missing");
}

TEST(NamedPlaces, MakesPolylinesOfConsecutiveRows) {
    const testing::ScratchDir dir;
    dir.write("lines.csv", "name,x,y\nA,0,0\nA,1,0\nA,1,1\nB,5,5\nB,6,6\n");
    const std::vector<NamedPolyline> lines = read_polylines_file((dir.path() / "lines.csv").string());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].vertices.size(), 3u);
    EXPECT_EQ(lines[1].name, "B");
    dir.write("short.csv", "A,0,0\nA,1,0\nB,5,5\n");
    EXPECT_NE(failure_of([&] { read_polylines_file((dir.path() / "short.csv").string()); }).find("line with one vertex"),
              std::string::npos);
}

}  // namespace
}  // namespace korva
