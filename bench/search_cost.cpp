// A search in a busy workshop: the settings drawer is opened with nothing connected, which
// starts a search, and the simulator reports N devices (pens, two-axis TD units and level
// units in turn). Measures the real time from opening the drawer until the search has
// finished and the sensor list shows every device, which should grow linearly with N, and
// what a frame costs afterwards with all of them listed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "main_scene_rig.h"
#include "platform/SceneObject.h"

namespace tx::bench {
namespace {

constexpr const char* kSensorRows = "Overlay/SettingsDrawer/SensorList/Content";

SimulatorConfig Workshop(int devices) {
  SimulatorConfig config;
  config.discoverySeconds = 3.0;
  static const char* const families[] = {"VORN-2220-", "QK-S7-", "QK-L1-"};
  for (int i = 0; i < devices; ++i) {
    SimulatedDeviceConfig device;
    char serial[8], address[18];
    std::snprintf(serial, sizeof serial, "%05d", 10000 + i);
    std::snprintf(address, sizeof address, "02:5B:00:00:%02X:%02X", (i >> 8) & 0xFF, i & 0xFF);
    device.settings.name = std::string(families[i % 3]) + serial;
    device.settings.address = address;
    config.devices.push_back(std::move(device));
  }
  return config;
}

std::size_t ListedRows(Engine& engine) {
  const SceneObject* content = engine.Find(kSensorRows);
  std::size_t rows = 0;
  if (content)
    for (const auto& child : content->children()) rows += child->activeSelf() && !child->destroyPending();
  return rows;
}

void SearchReportingManyDevices(benchmark::State& state) {
  const int devices = static_cast<int>(state.range(0));
  double frameSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto rig = std::make_unique<MainSceneRig>(Workshop(devices));
    rig->ui.Wait(0.5);
    state.ResumeTiming();
    if (!rig->ui.Press("Canvas/SettingsButton")) {
      state.SkipWithError("no settings button");
      return;
    }
    rig->ui.Wait(3.7);  // the search starts 0.5 s after the press and lasts 3 s
    state.PauseTiming();
    if (ListedRows(rig->engine) != static_cast<std::size_t>(devices)) {
      state.SkipWithError(("the list shows " + std::to_string(ListedRows(rig->engine)) + " rows").c_str());
      return;
    }
    // What each frame costs afterwards, with every device in the list.
    const auto start = std::chrono::steady_clock::now();
    rig->ui.Wait(1.0);
    frameSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60;
    rig.reset();
    state.ResumeTiming();
  }
  state.counters["devices"] = devices;
  state.counters["ms_per_frame_after"] = frameSeconds * 1000;
}
BENCHMARK(SearchReportingManyDevices)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tx::bench

BENCHMARK_MAIN();
