// The probe product through the registered interface, in process, on the
// tiny model (tests/support/tiny_model.h): nodes (0,0), (1,0), (0,1), one
// triangle; step k has P(i) = k*i and the triangle moving at (k, k/2).
#include "analyses/probe/probe_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "analyses/common/named_places.h"
#include "base/failure.h"
#include "conversion/conversion.h"
#include "model/file_growth.h"
#include "support/product_run.h"
#include "result_file.h"
#include "support/tiny_model.h"

namespace korva {
namespace {

using testing::ProductRun;
using testing::run_product_in_process;

ProbeSettings settings_for(std::vector<PlaceRequest> places, const std::string& fields, bool long_form = false) {
    ProbeSettings settings;
    settings.request.places = std::move(places);
    settings.request.fields = parse_probe_fields(fields);
    settings.long_form = long_form;
    return settings;
}

PlaceRequest node(std::int32_t n) { return {true, n, {}}; }
PlaceRequest point(const std::string& text) { return {false, 0, parse_point(text, "--at")}; }

// Node 2 at (1,0): heads 2k. P at (0.25,0.25): the corners weigh 1/2, 1/4,
// 1/4, so its pressure head is k(1/2 + 2/4 + 3/4) = 1.75k and its total head
// adds y = 0.25; both take the triangle's velocity (k, k/2).
TEST(ProbeSink, WritesTheValuesTheShapeFunctionsGive) {
    const ProbeSettings settings = settings_for({node(2), point("P=0.25,0.25")}, "total_head,pressure_head,velocity");
    const ProductRun run = run_product_in_process(testing::tiny_file("PROBED", 2), probe_product, settings);
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.output,
              "step,time,N2.total_head,N2.pressure_head,N2.velocity_x,N2.velocity_y,"
              "P.total_head,P.pressure_head,P.velocity_x,P.velocity_y\r\n"
              "1,60,2,2,1,0.5,2,1.75,1,0.5\r\n"
              "2,120,4,4,2,1,3.75,3.5,2,1\r\n");
    EXPECT_TRUE(run.warnings.empty());
}

std::vector<double> numbers_of(const std::string& row) {
    std::vector<double> numbers;
    std::size_t at = 0;
    for (std::size_t comma; (comma = row.find(',', at)) != std::string::npos; at = comma + 1) numbers.push_back(std::stod(row.substr(at, comma - at)));
    numbers.push_back(std::stod(row.substr(at)));
    return numbers;
}

// The trapezoid (0,0) (2,0) (2,2) (0,1), where x = 1 + ξ, y = (1 + η)(3 + ξ)/4,
// holds h = ξη + η (total heads 0, -2, 2, 0): its gradient is
// (η - (1 + ξ)(1 + η)/(3 + ξ), 4(1 + ξ)/(3 + ξ)); at (ξ, η) = (0.5, -0.5),
// the point (1.5, 0.4375), (-5/7, 12/7), of magnitude 13/7. The triangle
// (2,0) (3,1) (2,2) beside it, heads -2, 0, 2, has (0, 2) everywhere. Node 2
// is the quadrilateral's corner (ξ, η) = (1, -1), where its gradient is
// (-1, 2): the node's is the average with the triangle's, (-1/2, 2).
TEST(ProbeSink, WritesTheGradientAtPointsAndNodes) {
    fixture::Model model;
    model.title = "GRADIENT";
    model.coords = {{0.0, 0.0}, {2.0, 0.0}, {2.0, 2.0}, {0.0, 1.0}, {3.0, 1.0}};
    model.elements = {{1, 2, 3, 4, 1}, {2, 5, 3, 3, 1}};
    fixture::Step step;
    step.istep = 1;
    step.time = 1.0;
    for (const double P : {0.0, -2.0, 0.0, -1.0, -1.0}) step.nodes.push_back({0, P, 0.0});  // P = h - y
    step.velocity = {{0.0, 0.0}, {0.0, 0.0}};
    const ProbeSettings settings = settings_for({point("Q=1.5,0.4375"), point("T=2.5,1"), node(2)}, "gradient");
    const ProductRun run = run_product_in_process(fixture::encode(model, {step}), probe_product, settings);
    ASSERT_EQ(run.failure, "");
    const std::size_t header_end = run.output.find("\r\n");
    EXPECT_EQ(run.output.substr(0, header_end),
              "step,time,Q.gradient_x,Q.gradient_y,Q.gradient,T.gradient_x,T.gradient_y,T.gradient,"
              "N2.gradient_x,N2.gradient_y,N2.gradient");
    const std::vector<double> row = numbers_of(run.output.substr(header_end + 2, run.output.size() - header_end - 4));
    const double expected[] = {1.0, 1.0, -5.0 / 7.0, 12.0 / 7.0, 13.0 / 7.0, 0.0, 2.0, 2.0, -0.5, 2.0, std::sqrt(4.25)};
    ASSERT_EQ(row.size(), std::size(expected));
    for (std::size_t i = 0; i < row.size(); ++i) EXPECT_NEAR(row[i], expected[i], 1e-12) << "column " << i;
}

TEST(ProbeSink, WritesOneRowPerStepPlaceAndFieldInTheLongForm) {
    const ProbeSettings settings = settings_for({point("P=0.25,0.25")}, "pressure_head", true);
    const ProductRun run = run_product_in_process(testing::tiny_file("PROBED", 2), probe_product, settings);
    EXPECT_EQ(run.output,
              "step,time,place,x,y,field,value\r\n"
              "1,60,P,0.25,0.25,pressure_head,1.75\r\n"
              "2,120,P,0.25,0.25,pressure_head,3.5\r\n");
}

// Places are found when the mesh is known: a refusal ends the run before a
// step is read, and the output this run created is removed again.
TEST(ProbeSink, RefusesAPlaceBeforeAnyStepAndLeavesNoOutput) {
    struct Refusal {
        const char* name;
        std::vector<PlaceRequest> places;
        const char* fields;
        const char* line;
    };
    const Refusal refusals[] = {
        {"outside the mesh", {point("P=3,0.5")}, "total_head",
         "korvaconv: point outside the flow region: "},
        {"node above", {node(4)}, "total_head", "korvaconv: node outside the mesh: "},
        {"node zero", {node(0)}, "total_head", "korvaconv: node outside the mesh: "},
        {"a code at a point", {point("C=0.25,0.25")}, "NCODE",
         "korvaconv: NCODE is held at nodes only: C (ask for it with --node)"},
        {"one name twice", {point("A=0.1,0.1"), point("A=0.2,0.2")}, "total_head",
         "korvaconv: two places of one name: A"},
    };
    for (const Refusal& c : refusals) {
        SCOPED_TRACE(c.name);
        const ProductRun run =
            run_product_in_process(testing::tiny_file("PROBED", 2), probe_product, settings_for(c.places, c.fields));
        EXPECT_EQ(run.failure.rfind(c.line, 0), 0u) << run.failure;
        EXPECT_EQ(run.output, "(missing)");
    }
}

// The field list is read before the result file is opened.
TEST(ProbeSink, RefusesAnUnknownField) {
    try {
        parse_probe_fields("total_head,head");
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "korvaconv: unknown field: head (total_head, pressure_head, Q, velocity, speed, gradient, NCODE)");
    }
}

// A run of the probe with a chart, in process: the files its folder holds
// afterwards, and the failure that ended it ("" when none).
struct ChartRun {
    std::vector<std::string> files;
    std::string failure;
    std::string png_head;  // the chart's first bytes
};

ChartRun run_with_chart(ProbeSettings settings, const std::string& chart, bool table) {
    const testing::ScratchDir dir;
    dir.write("r.res", testing::tiny_file("CHARTED", 3));
    settings.chart = (dir.path() / chart).string();
    settings.table = table;
    ChartRun run;
    try {
        Conversion conversion((dir.path() / "r.res").string());
        conversion.read_mesh();
        OutputRequest request;
        request.files = {table ? (dir.path() / "out.csv").string() : settings.chart};
        conversion.open_outputs(probe_product, request, &settings);
        conversion.write_mesh_parts();
        conversion.convert_steps(StepSelection::every_group());
        conversion.finish();
    } catch (const Failure& failure) {
        run.failure = failure.what();
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) run.files.push_back(entry.path().filename().string());
    std::sort(run.files.begin(), run.files.end());
    if (dir.exists(chart)) run.png_head = dir.read(chart).substr(0, 4);
    return run;
}

TEST(ProbeSink, DrawsTheChartBesideTheTableOrAlone) {
    const ProbeSettings settings = settings_for({node(2), point("P=0.25,0.25")}, "total_head,velocity");
    const ChartRun both = run_with_chart(settings, "chart.png", true);
    EXPECT_EQ(both.failure, "");
    EXPECT_EQ(both.files, (std::vector<std::string>{"chart.png", "out.csv", "r.res"}));
    EXPECT_EQ(both.png_head, "\x89PNG");
    const ChartRun alone = run_with_chart(settings, "chart.png", false);
    EXPECT_EQ(alone.failure, "");
    EXPECT_EQ(alone.files, (std::vector<std::string>{"chart.png", "r.res"}));
}

// Looks at the chart the first time the run waits for the file to grow,
// and lets the file idle at once.
class LookingAtTheChart final : public FollowSource {
public:
    explicit LookingAtTheChart(std::filesystem::path chart) : chart_(std::move(chart)) {}
    std::chrono::steady_clock::time_point now() const override { return now_; }
    void watch(const std::string&, Watch) override {}
    void wait(std::chrono::milliseconds) override {
        if (!looked_) {
            std::ifstream in(chart_, std::ios::binary);
            seen_ = std::string(std::istreambuf_iterator<char>(in), {}).substr(0, 4);
        }
        looked_ = true;
        now_ += std::chrono::hours(1);
    }
    const std::string& seen() const { return seen_; }

private:
    std::filesystem::path chart_;
    std::chrono::steady_clock::time_point now_{};
    bool looked_ = false;
    std::string seen_;
};

// While following, the chart stands complete each time the run waits.
TEST(ProbeSink, AFollowingRunDrawsTheChartOnceCaughtUp) {
    const testing::ScratchDir dir;
    dir.write("r.res", testing::tiny_file("FOLLOWED", 2));
    LookingAtTheChart look(dir.path() / "chart.pdf");
    ProbeSettings settings = settings_for({node(2)}, "total_head");
    settings.chart = (dir.path() / "chart.pdf").string();
    settings.table = false;
    Conversion conversion((dir.path() / "r.res").string());
    conversion.follow(std::chrono::seconds(1), &look);
    conversion.read_mesh();
    OutputRequest request;
    request.files = {settings.chart};
    conversion.open_outputs(probe_product, request, &settings);
    conversion.write_mesh_parts();
    EXPECT_EQ(conversion.convert_steps(StepSelection::every_group()).steps_written, 2);
    EXPECT_EQ(look.seen(), "%PDF") << "not drawn before the wait";
    conversion.finish();
    EXPECT_EQ(dir.read("chart.pdf").substr(0, 4), "%PDF");
}

// Past the lines a legend can tell apart, before any step and without a file.
TEST(ProbeSink, RefusesAChartOfTooManyPlaces) {
    std::vector<PlaceRequest> places;
    for (int i = 0; i < 101; ++i) {
        places.push_back({false, 0, {std::to_string(i), {0.1, 0.001 * (i + 1)}}});
    }
    const ChartRun run = run_with_chart(settings_for(places, "total_head"), "chart.png", false);
    EXPECT_EQ(run.failure, "korvaconv: a chart draws at most 100 places: 101 places (leave --plot out for the table alone)");
    EXPECT_EQ(run.files, (std::vector<std::string>{"r.res"}));
}

}  // namespace
}  // namespace korva
