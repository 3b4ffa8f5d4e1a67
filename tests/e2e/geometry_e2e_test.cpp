// `probe`, `flux` and `plot` through the real binary on one model in many
// frames: four distorted quadrilaterals over [0,2]² (the middle node at
// (1.2, 0.9)), moved up to 10^6 and scaled from elements of 1 cm to 500 m.
// The pressure head is linear, P = 10 + 2u - 3v in the model's own units
// u, v (which the bilinear elements hold exactly), the water moves at
// (2, -1) everywhere: every expected number comes from those formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "result_file.h"
#include "support/run_program.h"

namespace korva::testing {
namespace {

struct Frame {
    double x0, y0, size;
};

double pressure(double u, double v) { return 10 + 2 * u - 3 * v; }

fixture::Model model_in(const Frame& f) {
    fixture::Model m;
    m.title = "FRAMES";
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const bool middle = i == 1 && j == 1;
            m.coords.emplace_back(f.x0 + f.size * (middle ? 1.2 : i), f.y0 + f.size * (middle ? 0.9 : j));
        }
    }
    m.elements = {{1, 2, 5, 4, 1}, {2, 3, 6, 5, 1}, {4, 5, 8, 7, 1}, {5, 6, 9, 8, 1}};
    return m;
}

std::string file_in(const Frame& f, double bad_x9 = 0.0) {
    fixture::Model m = model_in(f);
    fixture::Step s;
    s.istep = 1;
    s.time = 60.0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const bool middle = i == 1 && j == 1;
            s.nodes.push_back({0, pressure(middle ? 1.2 : i, middle ? 0.9 : j), 0.0});
        }
    }
    s.velocity.assign(4, {2.0, -1.0});
    if (bad_x9 != 0.0) m.coords[8].first = bad_x9;
    return fixture::encode(m, {s});
}

std::string number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::string point(const Frame& f, double u, double v) { return number(f.x0 + f.size * u) + "," + number(f.y0 + f.size * v); }

// The value of the last column of the last row of a CSV.
double last_value(const std::string& csv) {
    const std::size_t end = csv.find_last_not_of("\r\n");
    const std::size_t comma = csv.rfind(',', end);
    return std::stod(csv.substr(comma + 1, end - comma));
}

const Frame kFrames[] = {{0, 0, 1},       {5e5, 1e2, 1},   {1e6, 1e6, 1},   {1e3, 1e3, 0.01},
                         {1e6, 1e6, 0.01}, {5e5, 1e2, 0.01}, {0, 0, 500},     {1e6, 1e6, 500}};

// Inside each element near its corners, on the shared sides, at the
// middle node and at a corner of the mesh.
const std::pair<double, double> kPoints[] = {{0.05, 0.05}, {1.95, 0.1}, {0.1, 1.9}, {1.9, 1.95}, {0.6, 0.4},
                                             {1.1, 0.45},  {0.6, 0.95}, {1.2, 0.9}, {2.0, 2.0},  {1.6, 1.45}};

TEST(GeometryFrames, ProbeFindsEveryPointInEveryFrame) {
    for (const Frame& f : kFrames) {
        ScratchDir dir;
        dir.write("r.res", file_in(f));
        for (const auto& [u, v] : kPoints) {
            const RunResult r = dir.run_args({"probe", "r.res", "--at", "P=" + point(f, u, v), "--field", "pressure_head", "-q"});
            ASSERT_EQ(r.status, 0) << r.err << " at " << u << "," << v << " size " << f.size << " offset " << f.x0;
            EXPECT_NEAR(last_value(r.out), pressure(u, v), 1e-6) << u << "," << v << " size " << f.size << " offset " << f.x0;
        }
    }
}

// A vertical section at u = 1.5 drawn upwards: its right is +u, the water
// moves +u at 2, over a length of 2 model units: 4 × size, positive. The
// same section drawn downwards counts it negative.
TEST(GeometryFrames, FluxGivesTheSameDischargeInEveryFrame) {
    for (const Frame& f : kFrames) {
        ScratchDir dir;
        dir.write("r.res", file_in(f));
        const RunResult r = dir.run_args({"flux", "r.res", "--line", "up=" + point(f, 1.5, 0) + ":" + point(f, 1.5, 2),
                                          "--line", "down=" + point(f, 1.5, 2) + ":" + point(f, 1.5, 0), "-q"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "") << f.size << " offset " << f.x0;
        const std::string row = r.out.substr(r.out.find('\n') + 1);
        double up = 0, down = 0, up_abs = 0, down_abs = 0;
        ASSERT_EQ(std::sscanf(row.c_str(), "1,60,%lf,%lf,%lf,%lf", &up, &down, &up_abs, &down_abs), 4) << r.out;
        EXPECT_NEAR(up / f.size, 4.0, 1e-7) << f.size << " offset " << f.x0;
        EXPECT_NEAR(down / f.size, -4.0, 1e-7);
        EXPECT_NEAR(up_abs, up, 1e-9 * f.size);
    }
}

// A node at NaN or infinity: its element (4, the upper right) is no part
// of the flow region for probe, flux and plot, and each says so once.
TEST(GeometryFrames, ElementsOfCornersNotFiniteAreLeftOutWithAWarning) {
    const std::string warning = "korvaconv: warning: 1 active element has a corner whose coordinates are not finite "
                                "numbers and is left out of the flow region\n";
    const double inf = std::numeric_limits<double>::infinity();
    for (const double bad : {std::nan(""), inf, -inf}) {
        ScratchDir dir;
        dir.write("r.res", file_in({0, 0, 1}, bad));
        const RunResult inside = dir.run_args({"probe", "r.res", "--at", "P=0.5,0.5", "--field", "pressure_head"});
        ASSERT_EQ(inside.status, 0) << inside.err;
        EXPECT_NEAR(last_value(inside.out), pressure(0.5, 0.5), 1e-12);
        EXPECT_NE(inside.err.find(warning), std::string::npos) << inside.err;
        const RunResult hole = dir.run_args({"probe", "r.res", "--at", "P=1.9,1.9", "-q"});
        EXPECT_EQ(hole.status, 2);
        EXPECT_EQ(hole.err.rfind("korvaconv: point outside the flow region: r.res", 0), 0u) << hole.err;
        // Half the line crosses element 4: counted as outside.
        const RunResult flux = dir.run_args({"flux", "r.res", "--line", "L=1.5,0:1.5,2"});
        ASSERT_EQ(flux.status, 0) << flux.err;
        EXPECT_NE(flux.err.find(warning), std::string::npos) << flux.err;
        const RunResult plot = dir.run_args({"plot", "r.res", "p.png"});
        ASSERT_EQ(plot.status, 0) << plot.err;
        EXPECT_NE(plot.err.find(warning), std::string::npos) << plot.err;
    }
}

// Numbers at the ends of the range: a mesh of 1e-310 or 1e300 is drawn
// (every element active and coloured) and probed; a line of huge finite
// ends is cut right, or refused when its length is beyond any double.
TEST(GeometryFrames, HugeAndTinyNumbers) {
    for (const Frame& f : {Frame{0, 0, 1e-310}, Frame{0, 0, 1e300}, Frame{-1e308, 1e308, 1e300}}) {
        ScratchDir dir;
        dir.write("r.res", file_in(f));
        const RunResult plot = dir.run_args({"plot", "r.res", "p.png"});
        ASSERT_EQ(plot.status, 0) << plot.err;
        EXPECT_EQ(plot.err.find("warning"), std::string::npos) << f.size << ": " << plot.err;
        const RunResult probe = dir.run_args({"probe", "r.res", "--at", "P=" + point(f, 0.6, 0.4), "--field", "pressure_head", "-q"});
        ASSERT_EQ(probe.status, 0) << probe.err;
        EXPECT_NEAR(last_value(probe.out), pressure(0.6, 0.4), 1e-6) << f.size;
    }
    ScratchDir dir;
    dir.write("r.res", file_in({0, 0, 1}));
    const RunResult along = dir.run_args({"flux", "r.res", "--line", "a=0.5,-8e307:0.5,8e307", "-q"});
    ASSERT_EQ(along.status, 0) << along.err;
    EXPECT_EQ(along.out, crlf("step,time,a,a.absolute\n1,60,4,4\n"));
    for (const std::string line : {"a=-1.7e308,-1.7e308:1.7e308,1.7e308", "a=0.5,-1e308:0.5,1e308"}) {
        const RunResult refused = dir.run_args({"flux", "r.res", "--line", line, "-o", "q.csv"});
        EXPECT_EQ(refused.status, 2) << line;
        EXPECT_EQ(refused.err, "korvaconv: line too long to measure: a (a length beyond the largest number, about 1.8e308)\n");
        EXPECT_FALSE(dir.exists("q.csv"));
    }
    // A point whose distance to the model is beyond the largest number.
    const RunResult far = dir.run_args({"probe", "r.res", "--at", "-1.7e308,1.7e308"});
    EXPECT_EQ(far.status, 2);
    EXPECT_NE(far.err.find(", is farther than 1.7976931348623157e+308 away)"), std::string::npos) << far.err;
    EXPECT_EQ(far.err.find("inf"), std::string::npos) << far.err;
}

}  // namespace
}  // namespace korva::testing
