// ATLAS writers on the full 5000 x 5000 mesh, next to the bare std::to_chars
// cost of the same numbers (the floor the record layer is measured against).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <memory>

#include "full_mesh.h"
#include "textio/text_stream.h"
#include "products/atlas/atlas_writer.h"

namespace {

using korva::MAXNODE;
using Store = korva::bench::FullModel;

// Times the ATLAS mesh and result writers on one full grid and sets each beside a loop that
// converts the numbers of its rows with std::to_chars alone. Writers and floors read the same
// store, built on the first call to full_store() before the timed loop starts, so loading is not
// measured. The writers share one stream on /dev/null. Writer and floor report the same byte
// count, worked out from the record sizes, so their MB/s compare directly.
const Store& full_store() {
    static const std::unique_ptr<Store> store = [] {
        auto s = std::make_unique<Store>();
        korva::bench::load_full_mesh(*s, 3, 86400.0);
        s->NSTEP = 3;
        return s;
    }();
    return *store;
}

korva::TextStream& sink() {
    static korva::TextStream stream = korva::open_output("/dev/null");
    return stream;
}

// The floor: the numbers converted by std::to_chars, E12.6 values as
// scientific with precision 5, and nothing else.
char floor_buffer[64];
void floor_integer(std::int32_t v) {
    // Passing the end pointer to DoNotOptimize keeps the compiler from dropping a conversion whose
    // text is not read.
    benchmark::DoNotOptimize(std::to_chars(floor_buffer, floor_buffer + sizeof floor_buffer, v).ptr);
}
void floor_real(double v) {
    benchmark::DoNotOptimize(
        std::to_chars(floor_buffer, floor_buffer + sizeof floor_buffer, v, std::chars_format::scientific, 5).ptr);
}

// A triangle comes in two forms: fourth node 0, or fourth node equal to the third. Nodes 7, 8, 9,
// 0 and 7, 8, 9, 9 both count; 7, 8, 9, 10 is a quad.
bool is_triangle(const Store& s, std::int32_t e) {
    const std::int32_t n3 = s.elements.NODE(e, 3);
    const std::int32_t n4 = s.elements.NODE(e, 4);
    return n4 == 0 || n3 == n4;
}

// Bytes of atlas.msh: fixed records, 44 per node row, 50 per quad and 44 per triangle row.
std::int64_t mesh_bytes(const Store& s) {
    // Four nodes, one quad and one triangle give 161 + 176 + 50 + 44 = 431 bytes.
    std::int64_t bytes = 161 + 44 * std::int64_t{s.NUMNP};
    for (std::int32_t e = 1; e <= s.NUMEL; ++e) bytes += is_triangle(s, e) ? 44 : 50;
    return bytes;
}

// Bytes of one atlas.pst block: fixed records, 24 per node, 37 per element.
std::int64_t results_bytes(const Store& s) { return 243 + 24 * std::int64_t{s.NUMNP} + 37 * std::int64_t{s.NUMEL}; }

void BM_AtlasMesh(benchmark::State& state) {
    const Store& s = full_store();
    korva::TextStream& out = sink();
    for (auto _ : state) korva::ATLMSH(out, s.mesh());
    // Evaluated after the loop has ended, so the walk over the elements in mesh_bytes() is not
    // timed.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * mesh_bytes(s));
}
BENCHMARK(BM_AtlasMesh)->Unit(benchmark::kMillisecond);

void BM_AtlasMeshToCharsFloor(benchmark::State& state) {
    const Store& s = full_store();
    for (auto _ : state) {
        for (std::int32_t i = 1; i <= s.NUMNP; ++i) {
            floor_integer(i);
            floor_real(s.X[static_cast<std::size_t>(i - 1)]);
            floor_real(s.Y[static_cast<std::size_t>(i - 1)]);
            floor_real(0.0);
        }
        for (std::int32_t e = 1; e <= s.NUMEL; ++e) {
            const std::int32_t m = s.elements.MAT(e);
            floor_integer(e);
            floor_integer(is_triangle(s, e) ? 203 : 204);
            floor_integer(m);
            for (std::int32_t j = 1; j <= (is_triangle(s, e) ? 3 : 4); ++j) floor_integer(s.elements.NODE(e, j));
            // The material number is converted twice per element, before and after the nodes; the
            // floor must follow the numbers of the row, not the distinct values.
            floor_integer(m);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * mesh_bytes(s));
}
BENCHMARK(BM_AtlasMeshToCharsFloor)->Unit(benchmark::kMillisecond);

void BM_AtlasResults(benchmark::State& state) {
    const Store& s = full_store();
    korva::TextStream& out = sink();
    for (auto _ : state) korva::ATLPST(out, s.mesh(), s.step(), s.NSTEP);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * results_bytes(s));
}
BENCHMARK(BM_AtlasResults)->Unit(benchmark::kMillisecond);

void BM_AtlasResultsToCharsFloor(benchmark::State& state) {
    const Store& s = full_store();
    for (auto _ : state) {
        for (std::int32_t i = 1; i <= s.NUMNP; ++i) {
            floor_integer(i);
            floor_real(s.P[static_cast<std::size_t>(i - 1)]);
        }
        for (std::int32_t e = 1; e <= s.NUMEL; ++e) {
            floor_integer(e);
            floor_real(s.VXE[static_cast<std::size_t>(e - 1)]);
            floor_real(s.VYE[static_cast<std::size_t>(e - 1)]);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * results_bytes(s));
}
BENCHMARK(BM_AtlasResultsToCharsFloor)->Unit(benchmark::kMillisecond);

}  // namespace
