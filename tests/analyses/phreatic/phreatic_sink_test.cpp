// The phreatic product through the registered interface, in process, on
// the tiny model's triangle (0,0), (1,0), (0,1): heads -1, 1, 1 cut its two
// legs at their middles, (0.5, 0) and (0, 0.5); heads 1, 2, 3 cut nothing.
// Rows and the document follow by hand from the product's rules.
#include "analyses/phreatic/phreatic_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/failure.h"
#include "result_file.h"
#include "support/product_run.h"
#include "support/tiny_model.h"

namespace korva {
namespace {

using testing::run_product_in_process;

// The heads of each step's three nodes.
std::string file_of(const std::vector<std::vector<double>>& steps) {
    std::vector<fixture::Step> list;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        fixture::Step s = testing::tiny_step(static_cast<int>(k + 1));
        for (std::size_t n = 0; n < 3; ++n) s.nodes[n].p = steps[k][n];
        list.push_back(s);
    }
    return fixture::encode(testing::tiny_model("DAM \"A\""), list);
}

class NoSettings final : public ProductSettings {
public:
    const ProductDescriptor& product() const override { return phreatic_product; }
};

// Towards increasing x: from (0, 0.5) to (0.5, 0); step 2 has no row.
TEST(PhreaticSink, WritesARowPerPointOfEachPolyline) {
    const testing::ProductRun run =
        run_product_in_process(file_of({{-1.0, 1.0, 1.0}, {1.0, 2.0, 3.0}, {-1.0, 1.0, 1.0}}), phreatic_product, NoSettings());
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(run.output,
              "step,time,piece,x,y\r\n"
              "1,60,1,0,0.5\r\n"
              "1,60,1,0.5,0\r\n"
              "3,180,1,0,0.5\r\n"
              "3,180,1,0.5,0\r\n");
}

// A feature a step, the step without a line an empty MultiLineString; the
// title's quotes escaped.
TEST(PhreaticSink, WritesAFeatureAStep) {
    for (const std::string name : {"out.geojson", "OUT.JSON"}) {
        const testing::ProductRun run =
            run_product_in_process(file_of({{-1.0, 1.0, 1.0}, {1.0, 2.0, 3.0}}), phreatic_product, NoSettings(), name);
        ASSERT_EQ(run.failure, "");
        const std::string feature = "{\"type\":\"Feature\",\"properties\":{\"step\":";
        const std::string title = ",\"title\":\"DAM \\\"A\\\"\"},\"geometry\":{\"type\":\"MultiLineString\",\"coordinates\":[";
        EXPECT_EQ(run.output, "{\"type\":\"FeatureCollection\",\"features\":[\n" + feature + "1,\"time\":60" + title +
                                  "[[0,0.5],[0.5,0]]]}},\n" + feature + "2,\"time\":120" + title + "]}}\n]}\n");
    }
}

TEST(PhreaticSink, RefusesAnOutputOfNoKnownFormatNamingIt) {
    try {
        phreatic_format_of("lines.txt", false);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.file(), "lines.txt");
    }
    EXPECT_EQ(phreatic_format_of("-", true), PhreaticFormat::Csv);
    EXPECT_EQ(phreatic_format_of("a.Csv", false), PhreaticFormat::Csv);
    EXPECT_EQ(phreatic_format_of("a.geojson", false), PhreaticFormat::GeoJson);
}

}  // namespace
}  // namespace korva
