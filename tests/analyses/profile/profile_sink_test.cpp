// The profile product through the registered interface, in process, on the
// tiny model (tests/support/tiny_model.h): nodes (0,0), (1,0), (0,1), one
// triangle; step k has P(i) = k*i and the triangle moving at (k, k/2). On
// y = 0 the pressure head is linear between nodes 1 and 2: k(1 + x).
#include "analyses/profile/profile_sink.h"

#include <gtest/gtest.h>

#include <string>

#include "analyses/probe/probe_fields.h"
#include "support/product_run.h"
#include "support/tiny_model.h"

namespace korva {
namespace {

using testing::ProductRun;
using testing::run_product_in_process;

ProfileSettings settings_for(const std::string& line, std::int32_t samples, const std::string& fields) {
    ProfileSettings settings;
    settings.line = parse_polyline(line, "--along");
    settings.samples = samples;
    settings.fields = parse_probe_fields(fields);
    return settings;
}

// From (0,0) to (2,0) in five points: x = 1.5 and 2 lie outside the
// triangle and are left empty.
TEST(ProfileSink, WritesOneRowPerPointAndOneColumnPerStep) {
    const ProductRun run = run_product_in_process(testing::tiny_file("ALONG", 2), profile_product,
                                                  settings_for("B=0,0:2,0", 5, "pressure_head,velocity"));
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.output,
              "distance,x,y,step1.pressure_head,step1.velocity_x,step1.velocity_y,"
              "step2.pressure_head,step2.velocity_x,step2.velocity_y\r\n"
              "0,0,0,1,1,0.5,2,2,1\r\n"
              "0.5,0.5,0,1.5,1,0.5,3,2,1\r\n"
              "1,1,0,2,1,0.5,4,2,1\r\n"
              "1.5,1.5,0,,,,,,\r\n"
              "2,2,0,,,,,,\r\n");
}

// Along the hypotenuse from (1,0) to (0,1): P = 2s + 3(1 - s) at the share
// s of node 2, the total head adding y = 1 - s: 2, 3 and 4.
TEST(ProfileSink, GivesTheValuesOfTheShapeFunctionsAlongTheLine) {
    const ProductRun run = run_product_in_process(testing::tiny_file("ALONG", 1), profile_product,
                                                  settings_for("H=1,0:0,1", 3, "total_head"));
    EXPECT_EQ(run.failure, "");
    EXPECT_NE(run.output.find("0,1,0,2\r\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(",0.5,0.5,3\r\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(",0,1,4\r\n"), std::string::npos) << run.output;
}

TEST(ProfileSink, RefusesNcodeAndALineOfNoLengthBeforeAnyOutput) {
    const struct {
        const char* name;
        ProfileSettings settings;
        const char* line;
    } refusals[] = {
        {"NCODE", settings_for("B=0,0:1,0", 3, "NCODE"), "korvaconv: NCODE is held at nodes only: B"},
        {"no length", settings_for("Z=0.5,0.5:0.5,0.5", 3, "total_head"), "korvaconv: a profile needs a line of finite length above 0: Z"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        const ProductRun run = run_product_in_process(testing::tiny_file("ALONG", 1), profile_product, c.settings);
        EXPECT_EQ(run.failure.rfind(c.line, 0), 0u) << run.failure;
        EXPECT_EQ(run.output, "(missing)");
    }
}

}  // namespace
}  // namespace korva
