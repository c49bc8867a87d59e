// The report browser with a folder of N photos: the real time from pressing its tile until
// the browser shows its first screens of rows, per file, against a plain listing of the same folder
// (read, sorted by time, newest first). The goals: the time per file at 10,000 files within
// 1.5 times that at 1,000, and 10,000 files listed within 5 times the plain listing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "main_scene_rig.h"

namespace tx::bench {
namespace {

namespace fs = std::filesystem;

void StorePhotos(const fs::path& folder, int count) {
  for (int i = 1; i <= count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Shot-%05d.png", i);
    std::ofstream(folder / name) << "";
  }
}

void BM_BrowserOpens(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto rig = std::make_unique<MainSceneRig>(SimulatorConfig{});
    StorePhotos(rig->dataFolder(), files);
    rig->ui.Wait(1);
    state.ResumeTiming();
    (void)rig->ui.Press("Canvas/MainMenu/Programs/Documentation");
    rig->ui.Wait(0.2);  // the rows of the first screens are made
    state.PauseTiming();
    rig.reset();
    state.ResumeTiming();
  }
  // Seconds per file.
  state.counters["per_file"] = benchmark::Counter(
      static_cast<double>(files), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BrowserOpens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainListing(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const fs::path folder = fs::temp_directory_path() / ("trammelux-bench-listing-" + std::to_string(files));
  fs::create_directories(folder);
  StorePhotos(folder, files);
  for (auto _ : state) {
    std::vector<std::pair<fs::file_time_type, std::string>> listed;
    for (const auto& entry : fs::directory_iterator(folder))
      listed.emplace_back(entry.last_write_time(), entry.path().filename().string());
    std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    benchmark::DoNotOptimize(listed.data());
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_PlainListing)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tx::bench

BENCHMARK_MAIN();
