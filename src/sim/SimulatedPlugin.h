#pragma once
// The simulated companion plugin as one installable piece: the simulated Bluetooth bridge,
// recorded toast and share utilities and scripted permissions. Installing it registers
// each as an engine service (and the configuration's machine model, for scripts that
// loosen its feet) and in the Bluetooth facade; the engine owns it, and it
// detaches itself from the facade when the engine lets it go.
#include <memory>

#include "platform/plugin/PermissionService.h"
#include "platform/plugin/PluginUtilities.h"
#include "sim/SimulatedBluetooth.h"
#include "sim/SimulatorConfig.h"

namespace tx {

class Engine;

class SimulatedPlugin {
 public:
  SimulatedPlugin(Engine& engine, const SimulatorConfig& config);
  SimulatedPlugin(Engine& engine, std::unique_ptr<SimulatedBluetooth> bluetooth);
  ~SimulatedPlugin();
  SimulatedPlugin(const SimulatedPlugin&) = delete;
  SimulatedPlugin& operator=(const SimulatedPlugin&) = delete;

  SimulatedBluetooth& bluetooth() { return *bluetooth_; }
  RecordedToastMessage& toast() { return toast_; }
  RecordedShareContent& share() { return share_; }
  ScriptedPermissionService& permissions() { return permissions_; }

 private:
  void Wire(Engine& engine);

  std::unique_ptr<SimulatedBluetooth> bluetooth_;
  RecordedToastMessage toast_;
  RecordedShareContent share_;
  ScriptedPermissionService permissions_;
  std::shared_ptr<sim::MachineModel> machine_;
};

// Installs the simulated plugin into the engine's services and the Bluetooth facade; the
// engine owns it. Returns it for tests and scripts that inject faults.
SimulatedPlugin& InstallSimulatedPlugin(Engine& engine, const SimulatorConfig& config = SimulatorConfig::Default());
// The same with a bridge built by the caller (devices of its own).
SimulatedPlugin& InstallSimulatedPlugin(Engine& engine, std::unique_ptr<SimulatedBluetooth> bluetooth);

}  // namespace tx
