// A day of the sensor log: two two-axis TD units of the default simulator kit logged
// continuously at 1 s for 24 hours of virtual time (86,400 points, each written and synced
// to the log file before it shows). Reports the wall time, the time per point, and the
// process's peak resident memory after 1 hour and after 24 hours; the on-screen list keeps
// only its newest points, so the two should stay within a few MB.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "link/BluetoothConnection.h"
#include "programs/sensor_log/SensorLogMeasurementsList.h"
#include "main_scene_rig.h"
#include "programs/sensor_log/SensorLogMenu.h"

namespace tx::bench {
namespace {

void SensorLogOneDayAtOneSecond(benchmark::State& state) {
  for (auto _ : state) {
    MainSceneRig rig(SimulatorConfig::Default(), {"QK-S7-30001", "QK-M7-30002"});
    rig.ui.Wait(10);
    if (rig.engine.FindObjectOfType<BluetoothConnection>()->ConnectedSensors.size() != 2) {
      state.SkipWithError("the two TD units did not connect");
      return;
    }
    if (!rig.ui.Press("Canvas/MainMenu/Programs/SensorLog")) {
      state.SkipWithError("no sensor log in the main menu");
      return;
    }
    rig.ui.Wait(1);
    auto* log = rig.engine.FindObjectOfType<SensorLogMenu>();
    auto* list = rig.engine.FindObjectOfType<SensorLogMeasurementsList>(true);
    log->IntervalSeconds(1);  // below the settings' shortest interval, to log a point a second
    if (!rig.ui.Press("Canvas/SensorLog/Footer/ContinuousLogButton") || !rig.ui.Type("Day")) {
      state.SkipWithError("the log could not be started");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    rig.ui.Wait(3600);
    state.counters["peak_MB_1h"] = PeakResidentMegabytes();
    state.counters["points_1h"] = static_cast<double>(list->pointCount);
    rig.ui.Wait(23 * 3600);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["peak_MB_24h"] = PeakResidentMegabytes();
    state.counters["points_24h"] = static_cast<double>(list->pointCount);
    state.counters["wall_s"] = wall;
    state.counters["us_per_point"] = wall * 1e6 / static_cast<double>(list->pointCount);
  }
}
BENCHMARK(SensorLogOneDayAtOneSecond)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tx::bench

BENCHMARK_MAIN();
