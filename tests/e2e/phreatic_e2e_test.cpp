// `korvaconv phreatic` through the real binary, on four unit squares over
// [0,2] x [0,2]: the heads 1.5 - y of step 1 are zero along y = 1.5, which
// the upper squares cut at their sides and their diagonals from the first
// corner to the third, x = 0, 0.5, 1, 1.5, 2; the heads 2.5 - y of step 2
// are zero nowhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "result_file.h"
#include "support/run_program.h"

namespace korva::testing {
namespace {

std::string squares_file() {
    fixture::Model m;
    m.title = "PHREATIC SQUARES";
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) m.coords.emplace_back(i, j);
    }
    m.elements = {{1, 2, 5, 4, 1}, {2, 3, 6, 5, 1}, {4, 5, 8, 7, 2}, {5, 6, 9, 8, 2}};
    std::vector<fixture::Step> steps;
    for (int k = 1; k <= 2; ++k) {
        fixture::Step s;
        s.istep = k;
        s.time = 3600.0 * k;
        for (int n = 0; n < 9; ++n) s.nodes.push_back({0, 0.5 + k - n / 3, 0.0});
        s.velocity.assign(4, {0.0, 0.0});
        steps.push_back(s);
    }
    return fixture::encode(m, steps);
}

TEST(Phreatic, WritesTheLineAsCsvOnStandardOutput) {
    ScratchDir dir;
    dir.write("r.res", squares_file());
    const RunResult r = dir.run_args({"phreatic", "r.res", "-q"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, crlf("step,time,piece,x,y\n"
                          "1,3600,1,0,1.5\n1,3600,1,0.5,1.5\n1,3600,1,1,1.5\n1,3600,1,1.5,1.5\n1,3600,1,2,1.5\n"));
}

// Read back by a JSON reader of its own: a feature a step, with its step,
// time and title, the line's five points in step 1, none in step 2.
TEST(Phreatic, WritesGeoJsonThatAJsonReaderReads) {
    if (std::system("python3 -c 'import json' 2>/dev/null") != 0) GTEST_SKIP() << "no python3";
    ScratchDir dir;
    dir.write("r.res", squares_file());
    const RunResult r = dir.run_args({"phreatic", "r.res", "-o", "line.geojson"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("korvaconv: wrote 2 steps"), std::string::npos) << r.err;
    const std::string check =
        "import json,sys; d=json.load(open(sys.argv[1])); f=d['features'];"
        "assert d['type']=='FeatureCollection' and len(f)==2;"
        "assert [x['properties']['step'] for x in f]==[1,2] and [x['properties']['time'] for x in f]==[3600,7200];"
        "assert f[0]['properties']['title']=='PHREATIC SQUARES';"
        "assert all(x['geometry']['type']=='MultiLineString' for x in f);"
        "assert f[0]['geometry']['coordinates']==[[[0,1.5],[0.5,1.5],[1,1.5],[1.5,1.5],[2,1.5]]];"
        "assert f[1]['geometry']['coordinates']==[]";
    const std::string command = "python3 -c \"" + check + "\" '" + (dir.path() / "line.geojson").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << dir.read("line.geojson");
}

TEST(Phreatic, RefusesAnOutputOfNoKnownFormatWritingNothing) {
    ScratchDir dir;
    dir.write("r.res", squares_file());
    const RunResult r = dir.run_args({"phreatic", "r.res", "-o", "line.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line.txt"), std::string::npos) << r.err;
    EXPECT_FALSE(dir.exists("line.txt"));
}

}  // namespace
}  // namespace korva::testing
