// The VTK series read back by VTK itself (Debian's python3-vtk9) and compared
// with the values put into generated result files: the grid, every array,
// the list of steps in the collection.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "products/vtu/vtu_case.h"
#include "result_file.h"
#include "support/run_program.h"

namespace korva::testing {
namespace {

using fixture::Element;
using fixture::Model;

// Twelve nodes in three rows of four, at coordinates no short decimal holds.
// Quads, triangles, both kinds of inactive element, and active elements with
// a corner naming no node (0, NUMNP + 1), which the grid must leave out.
Model mixed_model() {
    Model m;
    m.title = "MIXED ELEMENTS \x83\x5f\x83\x80";  // and "ダム" in code page 932
    for (int k = 0; k < 12; ++k) m.coords.emplace_back(0.1 * (k % 4) + 1.0 / 3.0, 0.7 * (k / 4) - 2.0e-7);
    m.elements = {
        Element{1, 2, 6, 5, 1},    Element{2, 3, 7, 7, 2},   Element{2, 7, 6, 6, 2},
        Element{3, 4, 8, 7, 0},    Element{5, 6, 10, 9, -1}, Element{6, 7, 11, 13, 3},
        Element{7, 8, 12, 0, 1},   Element{8, 12, 99, 11, 0}, Element{9, 10, 6, 6, 4},
        Element{10, 11, 7, 6, 5},
    };
    return m;
}

// The generator's smooth fields with a few values no text form keeps by
// accident: 0.1 + 0.2, a negative zero, the smallest subnormal, a third.
fixture::Step awkward_step(const Model& model, std::int32_t istep, double time) {
    fixture::Step s = fixture::make_step(model, istep, time);
    s.nodes[0].p = 0.1 + 0.2;
    s.nodes[1].q = -0.0;
    s.nodes[2].p = 5e-324;
    s.nodes[3].ncode = -123456;
    s.velocity[0].first = 1.0 / 3.0;
    s.velocity[1].second = -1.0e300;
    return s;
}

struct SeriesCase {
    const char* name;
    Model model;
    std::vector<fixture::Step> steps;
    std::size_t bytes_cut = 0;      // taken off the end of the result file
    std::size_t steps_listed = 0;   // the complete steps
    std::int64_t left_out = 0;
    bool over_larger_run = false;   // the same output names held a larger series
};

std::vector<fixture::Step> steps_of(const Model& model, int count, std::int32_t (*istep)(int)) {
    std::vector<fixture::Step> steps;
    for (int s = 1; s <= count; ++s) steps.push_back(awkward_step(model, istep(s), 0.1 * s * s));
    return steps;
}

std::vector<SeriesCase> cases() {
    const Model mixed = mixed_model();
    const Model grid = fixture::make_grid(200, 180);
    auto counting = [](int s) { return s; };
    auto repeating = [](int s) { return 10 * (s % 3); };
    std::vector<SeriesCase> all;
    all.push_back({"MixedElements", mixed, steps_of(mixed, 3, counting), 0, 3, 2, false});
    all.push_back({"OneStep", grid, steps_of(grid, 1, counting), 0, 1, 0, false});
    all.push_back({"ManyStepsRepeatedNumbers", grid, steps_of(grid, 40, repeating), 0, 40, 0, false});
    all.push_back({"CutInsideTheLastGroup", mixed, steps_of(mixed, 5, counting), 10, 4, 2, false});
    all.push_back({"NoSteps", mixed, {}, 0, 0, 2, false});
    all.push_back({"OverALargerEarlierSeries", mixed, steps_of(mixed, 2, counting), 0, 2, 2, true});
    return all;
}

void PrintTo(const SeriesCase& c, std::ostream* out) { *out << c.name; }

class VtuSeriesReadByVtk : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(VtuSeriesReadByVtk, HoldsTheResultFileValues) {
    if (!vtk_available()) GTEST_SKIP() << "/usr/bin/python3 cannot import VTK (install python3-vtk9)";
    const SeriesCase& c = GetParam();
    ScratchDir dir;
    const auto pvd = dir.path() / "run.pvd";
    if (c.over_larger_run) {
        const Model larger = fixture::make_grid(300, 280);
        dir.write("larger.res", fixture::encode(larger, steps_of(larger, 6, [](int s) { return s; })));
        convert_to_series(dir.path() / "larger.res", pvd);
    }
    std::string bytes = fixture::encode(c.model, c.steps);
    bytes.resize(bytes.size() - c.bytes_cut);
    dir.write("run.res", bytes);
    const std::vector<fixture::Step> listed(c.steps.begin(), c.steps.begin() + c.steps_listed);
    dir.write("case.json", describe_case(pvd, c.model, listed));

    const SeriesRun run = convert_to_series(dir.path() / "run.res", pvd, dir.path() / "case.json");

    EXPECT_EQ(run.result.cut.has_value(), c.bytes_cut > 0);
    EXPECT_EQ(run.result.steps_written, static_cast<std::int32_t>(c.steps_listed));
    const std::vector<std::string> left_out = {left_out_warning(c.left_out)};
    EXPECT_EQ(run.warnings, c.left_out == 0 ? std::vector<std::string>{} : left_out);
    EXPECT_EQ(run.checked_before_finish, "") << "before finish()";
    EXPECT_EQ(run_checker(dir.path() / "case.json"), "") << "after finish()";
}

INSTANTIATE_TEST_SUITE_P(Series, VtuSeriesReadByVtk, ::testing::ValuesIn(cases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace korva::testing
