#pragma once
// The real main scene on the serial bridge, its units served on pseudo-terminals by the
// simulator's firmware. Replies take real time, so every frame waits for its real time
// (as a headless run on real units does); the engine's time stays that of the frames.
#include <memory>
#include <string>
#include <vector>

#include "support/app_fixture.h"
#include "support/qt_app.h"
#include "qt/QtPlugin.h"
#include "sensors/Sensor.h"
#include "qt/RealTimePacer.h"
#include "sim/PtyDeviceServer.h"

namespace tx::testing {

// Two pens and two two-axis TD units with steady readings.
inline SimulatorConfig TerminalKit() {
  SimulatorConfig config;
  config.devices = {
      SteadyDevice("VORN-2220-10001", "00:1A:7D:DA:71:01", {{"d", 0.250}}, 90),
      SteadyDevice("VORN-2220-10002", "00:1A:7D:DA:71:02", {{"d", -0.125}}, 70),
      SteadyDevice("QK-S7-30001", "00:1A:7D:DA:73:01", {{"Y", 0.120}, {"X", -0.080}, {"R", 10}}, 80),
      SteadyDevice("QK-M7-30002", "00:1A:7D:DA:73:02", {{"Y", -0.060}, {"X", 0.045}, {"R", 10}}, 60),
  };
  return config;
}

class SerialTest : public FirstProgramTest {
 protected:
  // Serves the kit on terminals and starts the app on them with the selection.
  void StartOnTerminals(const std::string& selection, SimulatorConfig config = TerminalKit()) {
    QtApp();
    server = std::make_unique<PtyDeviceServer>(config, (root / "ports").string());
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;
    std::vector<SerialUnit> units;
    for (const auto& port : server->ports()) units.push_back({port.name, port.path});
    installPlugin = [this, units] { serial = &InstallSerialPlugin(engine, units); };
    ui.SetFrameHook(RealTimePacer());
    store.SetString(BluetoothConnection::kSelectedSensorsKey, selection);
    Start(config);
    ChooseUnit(true);
  }

  // Waits (at most `seconds` of frames) until the condition holds.
  template <class Condition>
  bool WaitFor(Condition condition, double seconds = 5) {
    for (double waited = 0; waited < seconds; waited += 0.05) {
      if (condition()) return true;
      ui.Wait(0.05);
    }
    return condition();
  }

  // The number a box of the sensor display shows in its row.
  std::string Value(int box, int row = 1) const {
    const SceneObject* b = engine.Find(std::string(kLive) + "/Values/Sensor" + std::to_string(box));
    const SceneObject* r = b ? b->child(static_cast<std::size_t>(row)) : nullptr;
    const SceneObject* number = r ? r->Find("Number") : nullptr;
    return number ? TextOf(*number) : "<none>";
  }

  Sensor* SlotOf(const std::string& name) const {
    for (const auto& slot : Connection().ConnectableSensors)
      if (slot && slot->btName == name) return slot.get();
    return nullptr;
  }

  QtPlugin* serial = nullptr;
  // Stopped before the engine goes: the app's ports then hang up unheard.
  std::unique_ptr<PtyDeviceServer> server;
};

}  // namespace tx::testing
