// Product writers on a full 5000-node, 5000-element mesh, written to
// /dev/null, next to the bare std::to_chars cost of the same numbers.
// (The counting operator new and BENCHMARK_MAIN live in record_bench.cpp.)
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>

#include "model/nodal_fields.h"
#include "full_mesh.h"
#include "textio/text_stream.h"
#include "products/restart/restart_writer.h"
#include "products/tecplot/tecplot_writer.h"

namespace {

using korva::MAXNODE;
using Store = korva::bench::FullModel;

Store& store() {
    static Store* s = [] {
        auto* loaded = new Store();
        korva::bench::load_full_mesh(*loaded, 7, 86400.0);
        korva::derive_nodal_fields(loaded->mesh(), loaded->step(), korva::Averaging::OverActiveCorners, loaded->nodal());
        return loaded;
    }();
    return *s;
}

korva::TextStream& sink() {
    static korva::TextStream stream = korva::open_output("/dev/null");
    return stream;
}

std::int64_t active_elements(const Store& s) {
    std::int64_t n = 0;
    for (std::int32_t e = 1; e <= s.NUMEL; ++e) n += s.elements.MAT(e) > 0;
    return n;
}

// Bytes of one Tecplot group: title, variables and zone lines, 90-character
// node rows and 23-character element rows, each with CR LF.
std::int64_t tecplot_bytes(const Store& s) { return 111 + 43 + 36 + 92 * std::int64_t{s.NUMNP} + 25 * active_elements(s); }

// Bytes of one restart step: a 46-character header and 63-character node rows.
std::int64_t restart_bytes(const Store& s) { return 48 + 65 * std::int64_t{s.NUMNP}; }

void BM_TecplotWriter(benchmark::State& state) {
    Store& s = store();
    korva::TextStream& out = sink();
    korva::TecplotWriter writer(s.mesh());
    for (auto _ : state) {
        writer.write_step(out, s.step());
        out.flush();  // the element rows it holds are the writer's
    }
    state.SetBytesProcessed(state.iterations() * tecplot_bytes(s));
}
BENCHMARK(BM_TecplotWriter)->Unit(benchmark::kMicrosecond);

// The floor: the seven numbers of every node row through std::to_chars alone
// (reported against the same byte count, so MB/s compare directly).
void BM_TecplotNodeNumbersToChars(benchmark::State& state) {
    const Store& s = store();
    char buf[64];
    for (auto _ : state) {
        for (std::int32_t i = 0; i < s.NUMNP; ++i) {
            const double row[] = {s.X[i],  s.Y[i],  s.P[i], s.P[i] + s.Y[i],
                                  s.VX[i], s.VY[i], std::sqrt(s.VX[i] * s.VX[i] + s.VY[i] * s.VY[i])};
            for (double v : row) {
                const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 4);
                benchmark::DoNotOptimize(r.ptr);
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * tecplot_bytes(s));
}
BENCHMARK(BM_TecplotNodeNumbersToChars)->Unit(benchmark::kMicrosecond);

void BM_RestartWriter(benchmark::State& state) {
    const Store& s = store();
    korva::TextStream& out = sink();
    korva::RestartWriter writer(s.mesh(), 1);
    for (auto _ : state) {
        writer.write_step(out, s.step());
    }
    state.SetBytesProcessed(state.iterations() * restart_bytes(s));
}
BENCHMARK(BM_RestartWriter)->Unit(benchmark::kMicrosecond);

// The floor of the restart rows: two integers and four doubles per node.
void BM_RestartNodeNumbersToChars(benchmark::State& state) {
    const Store& s = store();
    char buf[64];
    for (auto _ : state) {
        for (std::int32_t i = 0; i < s.NUMNP; ++i) {
            benchmark::DoNotOptimize(std::to_chars(buf, buf + sizeof buf, i + 1).ptr);
            benchmark::DoNotOptimize(std::to_chars(buf, buf + sizeof buf, s.NCODE[i]).ptr);
            const double row[] = {s.X[i], s.Y[i], s.Y[i] + s.P[i], s.Q[i]};
            for (double v : row) {
                const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 4);
                benchmark::DoNotOptimize(r.ptr);
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * restart_bytes(s));
}
BENCHMARK(BM_RestartNodeNumbersToChars)->Unit(benchmark::kMicrosecond);

}  // namespace
