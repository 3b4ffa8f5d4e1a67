// Nothing is allocated per time step or per record: a whole in-process run
// over a file with many steps allocates exactly as much as one over a file
// with a single step, for every product.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "frontends/cli/flux_command.h"
#include "frontends/cli/probe_command.h"
#include "frontends/dialogue/line_reader.h"
#include "frontends/dialogue/run.h"
#include "products/vtu/vtu_case.h"
#include "result_file.h"
#include "support/run_program.h"
#include "textio/text_stream.h"

namespace {

// Runs from program start and is never reset, so the tests compare differences between two
// readings. Atomic because operator new may be called from any thread.
std::atomic<long> g_allocations{0};

}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Replaces the global operator new for the whole test program, so allocations inside the
// conversion code are counted too. The default array form forwards here; direct calls of malloc
// are not seen.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be mistaken for exhausted memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
// The memory comes from malloc, so both forms of delete must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using korva::testing::ScratchDir;

// Runs the conversion in-process inside `dir`; returns the allocations made.
long allocations_of_run(const ScratchDir& dir, const std::string& answers) {
    dir.write("answers.txt", answers);
    // The answers name their files relative to the working folder, which belongs to the whole
    // process: it is switched for the run and put back before the caller's scratch folder goes
    // away.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const int fd = ::open("answers.txt", O_RDONLY);
    korva::DialogueAnswers answers_record;
    korva::LineReader input(fd, "answers");
    korva::TextStream console = korva::open_output("console.txt");
    // The reader and the console are set up before this reading, so only what run allocates is
    // counted.
    const long before = g_allocations.load();
    const int status = korva::run(answers_record, input, console);
    // Taken before the folder is restored, since path handling may allocate as well.
    const long made = g_allocations.load() - before;
    ::close(fd);
    std::filesystem::current_path(previous);
    EXPECT_EQ(status, 0);
    return made;
}

// r.res in `dir`: the model and `steps` steps an hour apart.
void write_result_file(const ScratchDir& dir, const korva::fixture::Model& model, int steps) {
    std::vector<korva::fixture::Step> groups;
    for (int s = 1; s <= steps; ++s) groups.push_back(korva::fixture::make_step(model, s, 3600.0 * s));
    dir.write("r.res", korva::fixture::encode(model, groups));
}

TEST(Allocation, NoneGrowsWithTheNumberOfSteps) {
    using namespace korva::fixture;
    const Model model = make_grid(60, 50);
    // Each entry is the type answer as typed; "1\n0" spans two lines because type 1 is followed by
    // one more answer.
    for (const char* type : {"1\n0", "2", "3", "4"}) {
        long counts[2] = {};
        for (int k = 0; k < 2; ++k) {
            // One step is the baseline: a single allocation per step would make the twelve-step
            // count 11 higher.
            const int steps = k == 0 ? 1 : 12;
            ScratchDir dir;
            write_result_file(dir, model, steps);
            const std::string type_answers(type);
            // Type 3 gets no output name line; an extra line here would shift the answers after
            // it.
            const std::string name_line = type_answers == "3" ? "" : "out.txt\n";
            // For type "2" the lines are 0, 1, r.res, 0, 2, out.txt, -1.
            counts[k] = allocations_of_run(dir, "0\n1\nr.res\n0\n" + type_answers + "\n" + name_line + "-1\n");
        }
        // Two counts of zero would also be equal and prove nothing.
        EXPECT_GT(counts[0], 0) << "the counter sees the run";
        EXPECT_EQ(counts[0], counts[1]) << "transfer type " << type;
    }
}

// The VTK series has no console choice: the core is driven directly.
TEST(Allocation, VtkSeriesNoneGrowsWithTheNumberOfSteps) {
    using namespace korva::fixture;
    const Model model = make_grid(60, 50);
    long counts[2] = {};
    for (int k = 0; k < 2; ++k) {
        const int steps = k == 0 ? 1 : 12;
        ScratchDir dir;
        write_result_file(dir, model, steps);
        // Both paths are built before the counter is read, so their own allocations stay out of
        // the count.
        const auto result = dir.path() / "r.res";
        const auto pvd = dir.path() / "r.pvd";
        const long before = g_allocations.load();
        const korva::testing::SeriesRun run = korva::testing::convert_to_series(result, pvd);
        counts[k] = g_allocations.load() - before;
        // Equal counts mean something only if all the steps were really converted; a run that
        // stopped after the first step would pass the comparison below.
        EXPECT_EQ(run.result.steps_written, steps);
    }
    EXPECT_GT(counts[0], 0) << "the counter sees the run";
    EXPECT_EQ(counts[0], counts[1]);
}

// The analyses, through their commands in-process: a time history at a
// node and two points (wide and long) and the discharge through two lines.
TEST(Allocation, AnalysesNoneGrowsWithTheNumberOfSteps) {
    using namespace korva::fixture;
    const Model model = make_grid(60, 50);
    for (const bool long_form : {false, true}) {
        long counts[2] = {};
        for (int k = 0; k < 2; ++k) {
            const int steps = k == 0 ? 1 : 12;
            ScratchDir dir;
            write_result_file(dir, model, steps);
            korva::cli::ProbeOptions probe;
            // The options, with their strings and vectors, are filled before the counter is read;
            // only the two commands are measured.
            probe.run = {(dir.path() / "r.res").string(), (dir.path() / "p.csv").string(), "all", 1, true};
            probe.nodes = {7};
            probe.points = {"A=0.25,0.125", "B=2.25,0.375"};
            probe.fields = "total_head,pressure_head,Q,velocity,speed";
            probe.long_form = long_form;
            korva::cli::FluxOptions flux;
            flux.run = {(dir.path() / "r.res").string(), (dir.path() / "q.csv").string(), "all", 1, true};
            flux.lines = {"a=0.1,0.6:2.4,0.7", "b=3.2,0.05:4.9,0.2:4.8,0.4"};
            // One count covers both commands, so a mismatch below tells the output form but not
            // which command grew.
            const long before = g_allocations.load();
            EXPECT_EQ(korva::cli::run_probe(probe), 0);
            EXPECT_EQ(korva::cli::run_flux(flux), 0);
            counts[k] = g_allocations.load() - before;
        }
        EXPECT_GT(counts[0], 0) << "the counter sees the run";
        EXPECT_EQ(counts[0], counts[1]) << (long_form ? "long" : "wide");
    }
}

}  // namespace
