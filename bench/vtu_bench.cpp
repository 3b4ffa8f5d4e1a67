// One step of the VTK series on the full 5000-node, 5000-element mesh, next
// to its floor: the same number of bytes written to a new file with write(2).
// Each iteration leaves a step file on disk, as a run does, so the runs are
// kept short; the folder is removed afterwards.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "full_mesh.h"
#include "model/averaging.h"
#include "products/vtu/vtu_series.h"

namespace {

using Store = korva::bench::FullModel;
constexpr int kSteps = 200;

Store& store() {
    static Store* s = [] {
        auto* loaded = new Store();
        korva::bench::load_full_mesh(*loaded, 7, 86400.0);
        return loaded;
    }();
    return *s;
}

std::filesystem::path fresh_folder(const char* name) {
    std::string folder(name);
    folder += std::to_string(::getpid());
    const auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_VtuStep(benchmark::State& state) {
    Store& s = store();
    const auto dir = fresh_folder("korva-vtu-bench-");
    const auto series = std::make_unique<korva::VtuSeries>((dir / "run.pvd").string(), korva::SourceIdentity{});
    series->begin(s.mesh());
    for (auto _ : state) series->write_step(s.mesh(), s.step(), s.nodal());
    series->finish();
    const auto bytes = std::filesystem::file_size(dir / "run" / "run_000001.vtu");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_VtuStep)->Unit(benchmark::kMillisecond)->Iterations(kSteps)->UseRealTime();

// The part of a step that is not the writing: averaging and storing the
// step's arrays into the image.
void BM_VtuStepArrays(benchmark::State& state) {
    Store& s = store();
    korva::VtuImage image;
    image.lay_out(s.mesh());
    const korva::AveragingPlan averaging(s.mesh(), korva::Averaging::OverActiveCorners);
    for (auto _ : state) {
        korva::derive_nodal_fields(s.mesh(), s.step(), averaging, s.nodal());
        benchmark::DoNotOptimize(image.store_step(s.mesh(), s.step(), s.nodal()).data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
}
BENCHMARK(BM_VtuStepArrays)->Unit(benchmark::kMillisecond);

// The floor: a new file per step holding the same bytes, one write(2).
void BM_VtuStepWriteFloor(benchmark::State& state) {
    const auto dir = fresh_folder("korva-vtu-floor-");
    const std::size_t bytes = 730'625;  // one step file of the full mesh
    const std::vector<char> image(bytes, 'x');
    const std::string prefix = (dir / "f").string();
    std::string path;
    int k = 0;
    for (auto _ : state) {
        path = prefix;
        path += std::to_string(++k);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        benchmark::DoNotOptimize(::write(fd, image.data(), image.size()));
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_VtuStepWriteFloor)->Unit(benchmark::kMillisecond)->Iterations(kSteps)->UseRealTime();

}  // namespace
