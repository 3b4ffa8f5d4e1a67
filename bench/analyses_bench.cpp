// What the analyses do once before the steps, on the full 5000-node,
// 5000-element grid: finding 10,000 points in the mesh (the grid of element
// boxes is built in each run) and cutting lines into element pieces.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "analyses/flux/sections.h"
#include "analyses/probe/element_locator.h"
#include "full_mesh.h"

namespace {

using Store = korva::bench::FullModel;

const Store& full_store() {
    static const std::unique_ptr<Store> store = [] {
        auto s = std::make_unique<Store>();
        korva::bench::load_full_mesh(*s, 1, 3600.0);
        return s;
    }();
    return *store;
}

// Spread evenly over the grid's 49.5 x 12.25 box.
std::vector<korva::Vertex> spread_points(int count) {
    std::vector<korva::Vertex> points;
    for (int k = 0; k < count; ++k) {
        points.push_back({49.5 * std::fmod(k * 0.6180339887, 1.0), 12.25 * std::fmod(k * 0.7548776662, 1.0)});
    }
    return points;
}

void BM_LocateTenThousandPoints(benchmark::State& state) {
    const std::vector<korva::Vertex> points = spread_points(10000);
    for (auto _ : state) {
        const korva::ElementLocator locator(full_store().mesh());
        int found = 0;
        for (const korva::Vertex& p : points) found += locator.locate(p.x, p.y).has_value();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LocateTenThousandPoints)->Unit(benchmark::kMillisecond);

void BM_CutFiveLines(benchmark::State& state) {
    const std::vector<korva::NamedPolyline> lines = {
        {"a", {{0.1, 0.1}, {49.4, 12.2}}}, {"b", {{10, 0}, {10, 12.25}}}, {"c", {{0, 6}, {49.5, 6}}},
        {"d", {{5.25, 0}, {5.25, 12.25}}}, {"e", {{1, 11}, {30, 1}, {48, 11}}}};
    for (auto _ : state) benchmark::DoNotOptimize(korva::cut_sections(full_store().mesh(), lines));
}
BENCHMARK(BM_CutFiveLines)->Unit(benchmark::kMillisecond);

}  // namespace
