// The flux product through the registered interface, in process, on the
// tiny model (tests/support/tiny_model.h): one triangle (0,0), (1,0), (0,1)
// moving at (k, k/2) in step k.
#include "analyses/flux/flux_sink.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "result_file.h"
#include "support/product_run.h"
#include "support/tiny_model.h"

namespace korva {
namespace {

using testing::ProductRun;
using testing::run_product_in_process;

// The numbers of one CSV row.
std::vector<double> numbers_of(const std::string& row) {
    std::vector<double> numbers;
    std::istringstream in(row);
    for (std::string field; std::getline(in, field, ',');) numbers.push_back(std::stod(field));
    return numbers;
}

// x = 0.25 upwards: the water crossing towards +x counts positive, vx = k.
// L (y 0 to 0.5) lies inside: k * 0.5. M (y 0 to 1) leaves the triangle at
// y = 0.75: k * 0.75, and 0.25 of its length 1 counts zero, with a warning.
TEST(FluxSink, WritesTheDischargeAndWarnsOfThePartOutside) {
    FluxSettings settings;
    settings.lines = {{"L", {{0.25, 0.0}, {0.25, 0.5}}}, {"M", {{0.25, 0.0}, {0.25, 1.0}}}};
    const ProductRun run = run_product_in_process(testing::tiny_file("FLUX", 2), flux_product, settings);
    ASSERT_EQ(run.failure, "");
    std::istringstream rows(run.output);
    std::string row;
    std::getline(rows, row);
    EXPECT_EQ(row, "step,time,L,M,L.absolute,M.absolute\r");
    for (int k = 1; k <= 2; ++k) {
        ASSERT_TRUE(std::getline(rows, row));
        const std::vector<double> want = {1.0 * k, 60.0 * k, 0.5 * k, 0.75 * k, 0.5 * k, 0.75 * k};
        const std::vector<double> got = numbers_of(row);
        ASSERT_EQ(got.size(), want.size()) << row;
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12 * want[i]) << row;
    }
    EXPECT_EQ(run.warnings, (std::vector<std::string>{
                                "line M: 0.25 of its length 1 lies outside the flow region and counts zero"}));
}

// The cumulative discharge column of line L (x = 0.25, y 0 to 0.5) in each
// row: the triangle's velocity (vx, .) gives L the discharge 0.5 vx.
std::vector<double> cumulative_of(const std::string& table) {
    std::istringstream rows(table);
    std::string row;
    std::getline(rows, row);
    EXPECT_EQ(row, "step,time,L,L.absolute,L.cumulative\r");
    std::vector<double> values;
    while (std::getline(rows, row)) values.push_back(numbers_of(row).at(4));
    return values;
}

FluxSettings cumulative_of_l() {
    FluxSettings settings;
    settings.lines = {{"L", {{0.25, 0.0}, {0.25, 0.5}}}};
    settings.cumulative = true;
    return settings;
}

// A constant discharge of 1 at uneven times: the volume is 1 x the time
// since the first step, exactly.
TEST(FluxSink, IntegratesAConstantDischargeToItTimesTheTime) {
    const double times[] = {30.0, 45.0, 100.0, 1000.0, 1000.5};
    std::vector<fixture::Step> steps;
    for (int k = 1; k <= 5; ++k) {
        fixture::Step s = testing::tiny_step(k);
        s.time = times[k - 1];
        s.velocity = {{2.0, -7.0}};
        steps.push_back(s);
    }
    const ProductRun run =
        run_product_in_process(fixture::encode(testing::tiny_model("CONSTANT"), steps), flux_product, cumulative_of_l());
    ASSERT_EQ(run.failure, "");
    const std::vector<double> volumes = cumulative_of(run.output);
    ASSERT_EQ(volumes.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(volumes[k], 1.0 * (times[k] - times[0])) << k;
}

// The tiny model's discharge through L is 0.5k at TIME 60k, linear in time
// (t / 120): the trapezoids are exact, the integral from 60 to 60k of
// t / 120, 15(k^2 - 1).
TEST(FluxSink, IntegratesALinearDischargeExactly) {
    const ProductRun run = run_product_in_process(testing::tiny_file("LINEAR", 4), flux_product, cumulative_of_l());
    ASSERT_EQ(run.failure, "");
    const std::vector<double> volumes = cumulative_of(run.output);
    ASSERT_EQ(volumes.size(), 4u);
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(volumes[static_cast<std::size_t>(k - 1)], 15.0 * (k * k - 1), 1e-9) << k;
}

}  // namespace
}  // namespace korva
