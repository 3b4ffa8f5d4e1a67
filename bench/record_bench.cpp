// Record layer costs: a formatted Tecplot node row, a list-directed value row,
// and the bare std::to_chars cost of the same numbers (the floor).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <new>

#include "textio/digits.h"
#include "textio/list_directed.h"
#include "textio/record.h"
#include "textio/text_stream.h"

namespace {

long g_allocations = 0;

double values[7] = {12.5, -2.25, 3.0625e-3, 10.25, 1.2345e-5, -6.5e-7, 1.2346e-5};

korva::TextStream& sink() {
    static korva::TextStream stream = korva::open_output("/dev/null");
    return stream;
}

void BM_TecplotNodeRow(benchmark::State& state) {
    static constexpr const auto& node_row = korva::layout<"(1P,E12.4,6(',',1P,E12.4))">;
    korva::TextStream& out = sink();
    const long before = g_allocations;
    for (auto _ : state) {
        values[0] += 1e-9;
        // The walk over the layout, not the fixed row: the general path.
        const korva::Value row[] = {values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
        korva::write_values(out, node_row, row);
    }
    state.counters["allocs/row"] = benchmark::Counter(static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations()));
    state.SetBytesProcessed(state.iterations() * 92);
}
BENCHMARK(BM_TecplotNodeRow);

void BM_TecplotNodeRowToCharsFloor(benchmark::State& state) {
    char buf[64];
    for (auto _ : state) {
        values[0] += 1e-9;
        for (double v : values) {
            auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 4);
            benchmark::DoNotOptimize(r.ptr);
        }
    }
    state.SetBytesProcessed(state.iterations() * 92);
}
BENCHMARK(BM_TecplotNodeRowToCharsFloor);

void BM_ListValueRow(benchmark::State& state) {
    korva::TextStream& out = sink();
    double v = 12.5;
    std::int32_t i = 0;
    const long before = g_allocations;
    for (auto _ : state) {
        v += 1e-9;
        korva::write_list(out, ++i, ",", v);
    }
    state.counters["allocs/row"] = benchmark::Counter(static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ListValueRow);

void BM_ListValueRowToCharsFloor(benchmark::State& state) {
    char buf[64];
    double v = 12.5;
    std::int32_t i = 0;
    for (auto _ : state) {
        v += 1e-9;
        auto r1 = std::to_chars(buf, buf + sizeof buf, ++i);
        benchmark::DoNotOptimize(r1.ptr);
        auto r2 = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
        benchmark::DoNotOptimize(r2.ptr);
    }
}
BENCHMARK(BM_ListValueRowToCharsFloor);

// Five significant digits (an E12.4 field) from the fast path and from the
// reference it is checked against, over values of the sizes a seepage run
// has (coordinates, heads, times, velocities). A template argument, so the
// call stays direct as in the writers.
template <korva::Digits (*digits)(double, int)>
void significant_digits_5(benchmark::State& state) {
    static const double sample[] = {12.5,    -2.25,   0.75,     103.125,  3600.0,   86400.0,  1.2345e-5, -6.5e-7,
                                    3.3e-3,  9.87e-6, 47.11,    0.0625,   1234.5,   2.0e-7,   -1.5e-4,   5.5};
    korva::Digits d;
    double scale = 1.0;
    std::size_t k = 0;
    for (auto _ : state) {
        d = digits(sample[k] * scale, 5);
        benchmark::DoNotOptimize(d);
        k = (k + 1) % std::size(sample);
        scale += 1e-12;
    }
}

void BM_SignificantDigits5(benchmark::State& state) { significant_digits_5<korva::significant_digits>(state); }
BENCHMARK(BM_SignificantDigits5);

void BM_SignificantDigits5Reference(benchmark::State& state) {
    significant_digits_5<korva::significant_digits_reference>(state);
}
BENCHMARK(BM_SignificantDigits5Reference);

}  // namespace

// Counting allocator: the record layer must not allocate per record.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
