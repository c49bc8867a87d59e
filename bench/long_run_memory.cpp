// Memory of a long shift on the sensor display: two pens over the turning shaft of the
// default simulator kit, polled for 8 hours of virtual time. Reports the process's peak
// resident memory after 1 hour and after 8 hours; the two should stay within 5 MB.
#include <benchmark/benchmark.h>

#include <string>

#include "main_scene_rig.h"
#include "link/BluetoothConnection.h"

namespace tx::bench {
namespace {

void SensorDisplayEightHours(benchmark::State& state) {
  for (auto _ : state) {
    MainSceneRig rig(SimulatorConfig::Default(), {"VORN-2220-10001", "VORN-2220-10002"});
    rig.ui.Wait(10);
    if (rig.engine.FindObjectOfType<BluetoothConnection>()->ConnectedSensors.size() != 2) {
      state.SkipWithError("the two pens did not connect");
      return;
    }
    if (!rig.ui.Press("Canvas/MainMenu/Programs/SensorDisplay")) {
      state.SkipWithError("no sensor display in the main menu");
      return;
    }
    rig.ui.Wait(3600);
    state.counters["peak_MB_1h"] = PeakResidentMegabytes();
    rig.ui.Wait(7 * 3600);
    state.counters["peak_MB_8h"] = PeakResidentMegabytes();
  }
}
BENCHMARK(SensorDisplayEightHours)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tx::bench

BENCHMARK_MAIN();
