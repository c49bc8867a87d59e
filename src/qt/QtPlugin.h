#pragma once
// The companion plugin of a run on real units: the serial bridge or the Bluetooth bridge
// on the system's adapter, the on-screen toast, whose Bluetooth request the bridge serves,
// and a share utility that only records (nothing on the desktop shares through it; files
// go to the public folder and the desktop opens them). Installed like the simulated
// plugin: registered as engine services and in the Bluetooth facade, owned by the engine.
#include <memory>
#include <string>
#include <vector>

#include "frame/widgets/ScreenToast.h"
#include "platform/plugin/PluginUtilities.h"
#include "qt/QtBluetoothBridge.h"
#include "qt/SerialBridge.h"

namespace tx {

class Engine;

class QtPlugin {
 public:
  ~QtPlugin();
  QtPlugin(const QtPlugin&) = delete;
  QtPlugin& operator=(const QtPlugin&) = delete;

  StreamBridge& bridge() { return *bridge_; }
  ScreenToast& toast() { return *toast_; }

  static std::unique_ptr<QtPlugin> Serial(Engine& engine, std::vector<SerialUnit> units, int baudRate);
  static std::unique_ptr<QtPlugin> Bluetooth(Engine& engine, LeSerialUuids uuids);

 private:
  QtPlugin() = default;
  void Wire(Engine& engine);

  std::unique_ptr<StreamBridge> bridge_;
  std::unique_ptr<ScreenToast> toast_;
  RecordedShareContent share_;
};

class SimulatedPlugin;

QtPlugin& InstallSerialPlugin(Engine& engine, std::vector<SerialUnit> units,
                              int baudRate = SerialBridge::kDefaultBaudRate);
QtPlugin& InstallBluetoothPlugin(Engine& engine, LeSerialUuids uuids = {});
// The simulator's toasts appear on screen too, still recorded for tests and scripts.
void ShowSimulatorToastsOnScreen(Engine& engine, SimulatedPlugin& simulator);

}  // namespace tx
