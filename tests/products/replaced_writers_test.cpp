// Each writer that replaces an output whole does it through ReplacedFile:
// a write failing part way leaves the output as it was and no temporary
// file; the temporary file a killed run left is gone once the next run
// opens the output. The one grid (OUTPUT.vtu), the series' step files and
// its collection (OUTPUT.pvd); the pictures are in picture_files_test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "products/vtu/pvd_index.h"
#include "products/vtu/vtu_grid.h"
#include "products/vtu/vtu_series.h"
#include "support/element_rows.h"
#include "support/failure_text.h"
#include "support/file_size_limit.h"
#include "support/model_state.h"
#include "support/output_checks.h"
#include "support/run_program.h"

namespace korva::testing {
namespace {

using Names = std::set<std::string>;

const SourceIdentity kNoSource{};
// Far below a step file of any grid, far above nothing.
constexpr rlim_t kFewBytes = 64;

// One triangle over three nodes, at step 1.
std::unique_ptr<ModelState> one_triangle() {
    auto s = fresh_state();
    s->TITLE.fill(' ');
    const double x[] = {0.0, 1.0, 0.0};
    const double y[] = {0.0, 0.0, 1.0};
    for (int i = 0; i < 3; ++i) {
        s->X[i] = x[i];
        s->Y[i] = y[i];
        s->P[i] = i;
    }
    s->NUMNP = 3;
    s->NUMEL = 1;
    set_element(s->elements, 1, {{1, 2, 3, 3}, 1});
    s->ISTEP = 1;
    s->TIME = 60.0;
    return s;
}

TEST(VtuGridFile, AWriteFailingPartWayLeavesTheGridAsItWas) {
    ScratchDir dir;
    dir.write("g.vtu", "earlier");
    auto s = one_triangle();
    {
        VtuGrid grid((dir.path() / "g.vtu").string(), kNoSource);
        grid.begin(s->mesh());
        const FileSizeLimit limit(kFewBytes);
        EXPECT_EQ(failure_of([&] { grid.write_step(s->mesh(), s->step(), s->nodal()); }), "error during write");
    }
    EXPECT_EQ(dir.read("g.vtu"), "earlier");
    EXPECT_EQ(folder_tree(dir.path()), Names({"g.vtu"}));
}

TEST(VtuSeriesFiles, AStepFileFailingPartWayIsNeitherListedNorLeft) {
    ScratchDir dir;
    auto s = one_triangle();
    {
        VtuSeries series((dir.path() / "o.pvd").string(), kNoSource);
        series.begin(s->mesh());
        series.write_step(s->mesh(), s->step(), s->nodal());
        const FileSizeLimit limit(kFewBytes);
        EXPECT_EQ(failure_of([&] { series.write_step(s->mesh(), s->step(), s->nodal()); }), "error during write");
    }
    EXPECT_EQ(listed_files(dir.read("o.pvd")), std::vector<std::string>({"o/o_000001.vtu"}));
    EXPECT_EQ(folder_tree(dir.path()), Names({"o.pvd", "o", "o/o_000001.vtu"}));
}

// The collection's versions take turns under temporary names in the step
// folder: a version failing part way leaves the one published, whole.
TEST(VtuSeriesFiles, ACollectionFailingPartWayStaysAsPublished) {
    ScratchDir dir;
    const std::string pvd = (dir.path() / "o.pvd").string();
    const std::string folder = (dir.path() / "o").string();
    std::filesystem::create_directory(folder);
    const std::string entry = "    <DataSet timestep=\"1\" part=\"0\" file=\"o/o_000001.vtu\"/>\n";
    {
        PvdIndex index(pvd, folder + "/.korvaconv-XXXXXX", entry.size());
        index.publish({});
        index.publish(entry);  // now a spare takes turns with it
        const std::string published = dir.read("o.pvd");
        const FileSizeLimit limit(published.size());
        EXPECT_EQ(failure_of([&] { index.publish(entry); }), "error during write");
        EXPECT_EQ(dir.read("o.pvd"), published);
    }
    EXPECT_EQ(listed_files(dir.read("o.pvd")), std::vector<std::string>({"o/o_000001.vtu"}));
    EXPECT_EQ(folder_tree(dir.path()), Names({"o.pvd", "o"}));
}

// What a killed run left: a temporary file of the output, nothing else
// touched; the next run's opening removes it.
TEST(ReplacedWriters, TheNextRunRemovesWhatAKilledOneLeft) {
    struct Case {
        const char* name;
        std::string left;  // relative to the folder
        std::function<void(const std::string& dir)> open;
    };
    const Case cases[] = {
        {"one grid", ".g.vtu.korvaconv-Ab12Cd",
         [](const std::string& dir) { VtuGrid grid(dir + "/g.vtu", kNoSource); }},
        {"series", "o/.korvaconv-Ab12Cd",
         [](const std::string& dir) { VtuSeries series(dir + "/o.pvd", kNoSource); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        std::filesystem::create_directory(dir.path() / "o");
        dir.write("g.vtu", "earlier");
        dir.write(c.left, "left by a killed run");
        c.open(dir.path().string());
        EXPECT_EQ(folder_tree(dir.path()), Names({"g.vtu", "o"}));
        EXPECT_EQ(dir.read("g.vtu"), "earlier");
    }
}

}  // namespace
}  // namespace korva::testing
