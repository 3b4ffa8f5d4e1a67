// The files of the VTK series: the collection's text, the names of the step
// files, and the refusals that keep the result file intact.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/failure.h"
#include "products/vtu/vtu_case.h"
#include "result_file.h"
#include "support/run_program.h"

namespace korva::testing {
namespace {

// The bytes of a result file with one step for each time, in the given order. The steps all carry
// the number 7, so the numbering of the step files seen below, 000001 onwards, comes from the
// place in the series and not from the step number.
std::string steps_at(const std::vector<double>& times) {
    const fixture::Model model = fixture::make_grid(20, 12);
    std::vector<fixture::Step> steps;
    for (std::size_t k = 0; k < times.size(); ++k) steps.push_back(fixture::make_step(model, 7, times[k]));
    return fixture::encode(model, steps);
}

// Plain decimals from 1e-7 up to 1e21, as JSON writers print them.
TEST(VtuCollection, ListsEveryStepFileWithItsTimeInTheFewestDigits) {
    ScratchDir dir;
    // 1.0e20 and 1.0e21 stand on either side of the upper limit, 2.5e-7 and 2.5e-8 of the lower:
    // the fourth and fifth entries are written out in plain digits, the sixth and seventh with an
    // exponent.
    dir.write("run.res", steps_at({0.1, 3600.0, 900000.0, 1.0e20, 2.5e-7, 1.0e21, 2.5e-8}));
    convert_to_series(dir.path() / "run.res", dir.path() / "run.pvd");
    EXPECT_EQ(dir.read("run.pvd"),
              "<?xml version=\"1.0\"?>\n"
              "<VTKFile type=\"Collection\" version=\"1.0\" byte_order=\"LittleEndian\">\n"
              "  <Collection>\n"
              "    <DataSet timestep=\"0.1\" part=\"0\" file=\"run/run_000001.vtu\"/>\n"
              "    <DataSet timestep=\"3600\" part=\"0\" file=\"run/run_000002.vtu\"/>\n"
              "    <DataSet timestep=\"900000\" part=\"0\" file=\"run/run_000003.vtu\"/>\n"
              "    <DataSet timestep=\"100000000000000000000\" part=\"0\" file=\"run/run_000004.vtu\"/>\n"
              "    <DataSet timestep=\"0.00000025\" part=\"0\" file=\"run/run_000005.vtu\"/>\n"
              "    <DataSet timestep=\"1e+21\" part=\"0\" file=\"run/run_000006.vtu\"/>\n"
              "    <DataSet timestep=\"2.5e-08\" part=\"0\" file=\"run/run_000007.vtu\"/>\n"
              "  </Collection>\n"
              "</VTKFile>\n");
    EXPECT_TRUE(dir.exists("run/run_000007.vtu"));
    EXPECT_FALSE(dir.exists("run/run_000008.vtu"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "run"), {}), 7)
        << "the step files alone: no temporary collection is left";
}

TEST(VtuCollection, NameWithoutExtensionAndMarkupCharacters) {
    ScratchDir dir;
    dir.write("run.res", steps_at({1.0}));
    // With no extension to drop, a step folder named like the collection would clash with it,
    // hence the .steps. The & is escaped in the XML but stays as it is in the names on disk.
    convert_to_series(dir.path() / "run.res", dir.path() / "a&b");
    EXPECT_NE(dir.read("a&b").find("file=\"a&amp;b.steps/a&amp;b_000001.vtu\""), std::string::npos);
    EXPECT_TRUE(dir.exists("a&b.steps/a&b_000001.vtu"));
}

TEST(VtuCollection, NoStepsLeaveAnEmptyCollection) {
    ScratchDir dir;
    dir.write("run.res", steps_at({}));
    const SeriesRun run = convert_to_series(dir.path() / "run.res", dir.path() / "run.pvd");
    EXPECT_EQ(run.result.groups_read, 0);
    EXPECT_EQ(dir.read("run.pvd"),
              "<?xml version=\"1.0\"?>\n"
              "<VTKFile type=\"Collection\" version=\"1.0\" byte_order=\"LittleEndian\">\n"
              "  <Collection>\n"
              "  </Collection>\n"
              "</VTKFile>\n");
}

// One setup that must be refused. The paths are relative to the scratch folder, and the file named
// by the failure need not be the collection.
struct Refusal {
    const char* name;
    const char* result_file;  // where the result file lies
    const char* pvd;          // the collection asked for
    const char* text;         // of the failure
    const char* file;         // named by the failure
};

class VtuRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(VtuRefusal, FailsNamingTheFileAndKeepsTheResultFile) {
    const Refusal& r = GetParam();
    ScratchDir dir;
    // This folder lets a case put the result file where the second step file would go, which is
    // also why the file holds two steps. taken.pvd is a folder in the place of a collection.
    // Nothing makes "missing", so missing/run has no parent to be created in.
    std::filesystem::create_directories(dir.path() / "run");
    std::filesystem::create_directories(dir.path() / "taken.pvd");
    const std::string bytes = steps_at({1.0, 2.0});
    dir.write(r.result_file, bytes);
    try {
        convert_to_series(dir.path() / r.result_file, dir.path() / r.pvd);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.text(), r.text);
        EXPECT_EQ(failure.file(), (dir.path() / r.file).string());
    }
    // After a throw the unwinding has already destroyed the Conversion, so this also covers what
    // its cleanup does to the files.
    EXPECT_EQ(dir.read(r.result_file), bytes);
}

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal;
// without it a failed case is shown as raw bytes.
void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

// The names become parts of test names, so they must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Vtu, VtuRefusal,
    ::testing::Values(
        Refusal{"CollectionIsTheResultFile", "run.pvd", "run.pvd", "output file is the result file", "run.pvd"},
        Refusal{"StepFileIsTheResultFile", "run/run_000002.vtu", "run.pvd", "output file is the result file",
                "run/run_000002.vtu"},
        Refusal{"FolderCannotBeMade", "run.res", "missing/run.pvd", "cannot open file", "missing/run"},
        Refusal{"CollectionIsAFolder", "run.res", "taken.pvd", "cannot open file", "taken.pvd"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace korva::testing
