// The flux product through the registered interface, in process, on the
// tiny model (tests/support/tiny_model.h): one triangle (0,0), (1,0), (0,1)
// moving at (k, k/2) in step k.
#include "analyses/flux/flux_sink.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace korva
