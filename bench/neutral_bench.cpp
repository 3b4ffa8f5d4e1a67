// The neutral file on the full 5000 x 5000 mesh: the model blocks (NEUMODEL)
// and one output set (NEUSTEP), each next to the bare std::to_chars cost of
// the numbers it writes (the floor).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "full_mesh.h"
#include "textio/text_stream.h"
#include "products/neutral/neutral_writer.h"

namespace {

// Times NEUMODEL and NEUSTEP on the full grid, and for each a floor that converts its numbers
// without building records. The store is loaded once and shared; it is not const because NEUSTEP
// is handed its nodal arrays and counters. Before each timed loop bytes_of() runs the real writer
// once on a scratch file, and both the writer and its floor report that size, so their MB/s
// compare directly. The timed writers go to /dev/null.
korva::bench::FullModel& full_mesh() {
    static korva::bench::FullModel store = [] {
        korva::bench::FullModel s{};
        korva::bench::load_full_mesh(s, 1, 3600.0);
        // load_full_mesh does not set NGROUP, so it gets its value here, before any NEUSTEP call.
        s.NGROUP = 20000;
        return s;
    }();
    return store;
}

void write_model(korva::TextStream& out) {
    const korva::bench::FullModel& s = full_mesh();
    korva::NEUMODEL(out, s.mesh());
}

void write_step(korva::TextStream& out) {
    korva::bench::FullModel& s = full_mesh();
    // Built on the first call only. That call comes from bytes_of(), ahead of the timed loop, so
    // the cost of the plan is not part of the step time.
    static const korva::AveragingPlan averaging(s.mesh(), korva::Averaging::OverEverySlot);
    korva::NEUSTEP(out, s.mesh(), s.step(), averaging, s.nodal(), s.counters());
}

// Bytes one call writes, measured once on a scratch file.
std::int64_t bytes_of(void (*write)(korva::TextStream&)) {
    const auto path = std::filesystem::temp_directory_path() / "korva_neutral_bench.neu";
    {
        // The inner block closes the stream before the size is asked for; text still held in a
        // buffer would be missing from the count.
        korva::TextStream out = korva::open_output(path.string());
        write(out);
    }
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
    return size;
}

korva::TextStream& sink() {
    static korva::TextStream stream = korva::open_output("/dev/null");
    return stream;
}

void BM_NeutralModel(benchmark::State& state) {
    const std::int64_t bytes = bytes_of(write_model);
    for (auto _ : state) write_model(sink());
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_NeutralModel)->Unit(benchmark::kMillisecond);

void BM_NeutralStep(benchmark::State& state) {
    const std::int64_t bytes = bytes_of(write_step);
    for (auto _ : state) write_step(sink());
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_NeutralStep)->Unit(benchmark::kMillisecond);

// The floors: the same numbers through std::to_chars alone, in the
// precision their fields show (7 significant digits for a float, 15 for a
// double, 7 for the E13.6 coordinates), no record assembly.
char g_digits[64];

// The argument type picks the overload and with it the precision, which is why callers cast to
// float or spell out std::int32_t. 12.5 gives 1.250000e+01 as a float and 1.25000000000000e+01 as
// a double.
void digits(std::int32_t v) { benchmark::DoNotOptimize(std::to_chars(g_digits, g_digits + 64, v).ptr); }
void digits(float v) {
    benchmark::DoNotOptimize(std::to_chars(g_digits, g_digits + 64, v, std::chars_format::scientific, 6).ptr);
}
void digits(double v) {
    benchmark::DoNotOptimize(std::to_chars(g_digits, g_digits + 64, v, std::chars_format::scientific, 14).ptr);
}

void BM_NeutralModelToCharsFloor(benchmark::State& state) {
    const korva::bench::FullModel& s = full_mesh();
    const std::int64_t bytes = bytes_of(write_model);
    for (auto _ : state) {
        for (std::int32_t i = 1; i <= s.NUMNP; ++i) {
            // Node numbers start at 1, the coordinate arrays at 0.
            const auto k = static_cast<std::size_t>(i - 1);
            digits(i);
            digits(static_cast<float>(s.X[k]));
            digits(static_cast<float>(s.Y[k]));
            digits(0.0f);
        }
        for (std::int32_t e = 1; e <= s.NUMEL; ++e) {
            digits(e);
            digits(s.elements.MAT(e));
            digits(std::int32_t{4});
            for (std::int32_t j = 1; j <= 4; ++j) digits(s.elements.NODE(e, j));
            for (int j = 0; j < 6; ++j) digits(std::int32_t{0});
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_NeutralModelToCharsFloor)->Unit(benchmark::kMillisecond);

void BM_NeutralStepToCharsFloor(benchmark::State& state) {
    korva::bench::FullModel& s = full_mesh();
    // Keep this ahead of the loop: load_full_mesh does not fill VX, which the loop reads, while
    // write_step hands the nodal arrays and the averaging plan to NEUSTEP.
    const std::int64_t bytes = bytes_of(write_step);
    for (auto _ : state) {
        // Nine vectors in three groups: nodal floats, nodal doubles, element floats. With 5000
        // nodes and 5000 elements, each entry a number and a value, one iteration makes 9 x 5000 x
        // 2 = 90,000 conversions.
        for (int vector = 0; vector < 3; ++vector) {
            for (std::int32_t i = 1; i <= s.NUMNP; ++i) {
                digits(i);
                digits(static_cast<float>(s.P[static_cast<std::size_t>(i - 1)]));
            }
        }
        for (int vector = 0; vector < 3; ++vector) {
            for (std::int32_t i = 1; i <= s.NUMNP; ++i) {
                digits(i);
                // VX is passed without a cast, so these three vectors take the 15-digit double
                // conversion.
                digits(s.VX[static_cast<std::size_t>(i - 1)]);
            }
        }
        for (int vector = 0; vector < 3; ++vector) {
            for (std::int32_t e = 1; e <= s.NUMEL; ++e) {
                digits(e);
                digits(static_cast<float>(s.VXE[static_cast<std::size_t>(e - 1)]));
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_NeutralStepToCharsFloor)->Unit(benchmark::kMillisecond);

}  // namespace
