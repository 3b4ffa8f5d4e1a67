// `info` says where the model lies: the extent of the nodes and of the flow
// region (the active elements whose corners are all nodes with finite
// coordinates), in text and JSON, so that --at and --line can be placed
// without drawing first.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "result_file.h"
#include "support/run_program.h"

namespace korva::testing {
namespace {

// What the extents say of one model.
struct Told {
    std::string text;  // the lines from "node extent" to before "step groups"
    std::string json;  // from "node_extent" to before "steps"
};

struct Case {
    const char* name;
    fixture::Model model;
    Told told;
};

fixture::Step one_step(const fixture::Model& m) {
    fixture::Step s;
    s.istep = 1;
    s.time = 60.0;
    s.nodes.assign(m.coords.size(), {0, 1.0, 0.0});
    s.velocity.assign(m.elements.size(), {0.0, 0.0});
    return s;
}

// In site coordinates: a quadrilateral of the flow region (nodes 1-4); node 5
// only in an inactive triangle; node 6 not finite, in an active triangle left
// out of the flow region; node 7 in an active triangle naming node 99.
fixture::Model site_model() {
    fixture::Model m;
    m.title = "SITE";
    m.coords = {{500000.5, 100.0}, {500010.0, 100.0}, {500010.0, 105.25}, {500000.5, 105.25},
                {499000.0, 90.0},  {std::numeric_limits<double>::quiet_NaN(), 100.0}, {500030.0, 120.0}};
    m.elements = {{1, 2, 3, 4, 1}, {1, 4, 5, 5, -1}, {2, 6, 3, 3, 1}, {3, 7, 99, 99, 2}};
    return m;
}

// A corner at infinity; every element inactive but one made of it.
fixture::Model no_region_model() {
    fixture::Model m;
    m.title = "NONE";
    m.coords = {{-0.25, 3.0}, {0.75, 3.0}, {-0.25, std::numeric_limits<double>::infinity()}};
    m.elements = {{1, 2, 3, 3, 1}, {1, 2, 3, 3, 0}};
    return m;
}

fixture::Model no_node_model() {
    fixture::Model m;
    m.title = "EMPTY";
    return m;
}

TEST(InfoExtent, NodesAndFlowRegionInTextAndJson) {
    const Case cases[] = {
        {"site coordinates", site_model(),
         {"node extent    x 499000 to 500030, y 90 to 120 (lengths in the analysis' own units)\n"
          "               1 node with a non-finite coordinate left out\n"
          "flow region    x 500000.5 to 500010, y 100 to 105.25\n"
          "               1 active with a corner at a non-finite coordinate (not part of the flow region)\n",
          R"j("node_extent": {"x": {"min": 499000, "max": 500030}, "y": {"min": 90, "max": 120}}, )j"
          R"j("nodes_not_finite": 1, )j"
          R"j("flow_region_extent": {"x": {"min": 500000.5, "max": 500010}, "y": {"min": 100, "max": 105.25}}, )j"
          R"j("active_elements_not_finite": 1, )j"}},
        {"no flow region", no_region_model(),
         {"node extent    x -0.25 to 0.75, y 3 to 3 (lengths in the analysis' own units)\n"
          "               1 node with a non-finite coordinate left out\n"
          "flow region    none\n"
          "               1 active with a corner at a non-finite coordinate (not part of the flow region)\n",
          R"j("node_extent": {"x": {"min": -0.25, "max": 0.75}, "y": {"min": 3, "max": 3}}, "nodes_not_finite": 1, )j"
          R"j("flow_region_extent": null, "active_elements_not_finite": 1, )j"}},
        {"no node", no_node_model(),
         {"node extent    none (lengths in the analysis' own units)\n"
          "flow region    none\n",
          R"j("node_extent": null, "nodes_not_finite": 0, "flow_region_extent": null, )j"
          R"j("active_elements_not_finite": 0, )j"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        dir.write("r.res", fixture::encode(c.model, {one_step(c.model)}));
        const RunResult text = dir.run_args({"info", "r.res"});
        EXPECT_EQ(text.status, 0) << text.err;
        const std::size_t from = text.out.find("node extent");
        const std::size_t to = text.out.find("step groups");
        ASSERT_NE(from, std::string::npos) << text.out;
        EXPECT_EQ(text.out.substr(from, to - from), c.told.text);
        const RunResult json = dir.run_args({"info", "--json", "r.res"});
        EXPECT_EQ(json.status, 0) << json.err;
        const std::size_t json_from = json.out.find("\"node_extent\"");
        const std::size_t json_to = json.out.find("\"steps\"");
        ASSERT_NE(json_from, std::string::npos) << json.out;
        EXPECT_EQ(json.out.substr(json_from, json_to - json_from), c.told.json);
    }
}

}  // namespace
}  // namespace korva::testing
