/*
 * Ties the simulated Bluetooth bridge, toast, share and permission objects to the two places they
 * are looked up: TrammeluxBluetooth and the engine's services. Both constructors pass through
 * Wire, and the install functions give the finished plugin to the services, which own it.
 */
#include "sim/SimulatedPlugin.h"

#include "link/TrammeluxBluetooth.h"
#include "platform/Engine.h"

namespace tx {

SimulatedPlugin::SimulatedPlugin(Engine& engine, const SimulatorConfig& config)
    : SimulatedPlugin(engine, std::make_unique<SimulatedBluetooth>(engine, config)) {
  machine_ = config.machine;
  // Wire has already run by now. The service is registered as a bare pointer, so machine_ must
  // hold the model.
  if (machine_) engine.services().Set<sim::MachineModel>(machine_.get());
}

SimulatedPlugin::SimulatedPlugin(Engine& engine, std::unique_ptr<SimulatedBluetooth> bluetooth)
    : bluetooth_(std::move(bluetooth)) {
  Wire(engine);
}

SimulatedPlugin::~SimulatedPlugin() {
  // Detaching comes first, while the objects being detached still exist.
  TrammeluxBluetooth::DetachUtilities(&toast_, &share_);
  TrammeluxBluetooth::DetachBridge(bluetooth_.get());
}

void SimulatedPlugin::Wire(Engine& engine) {
  // The simulated user agrees when asked to switch Bluetooth on.
  toast_.onRequestBT = [this] { bluetooth_->UserEnablesBluetooth(); };
  TrammeluxBluetooth::SetBridge(bluetooth_.get());
  TrammeluxBluetooth::SetUtilities(&toast_, &share_);
  Services& services = engine.services();
  services.Set<BluetoothBridge>(bluetooth_.get());
  services.Set<ToastMessage>(&toast_);
  services.Set<ShareContent>(&share_);
  services.Set<PermissionService>(&permissions_);
}

SimulatedPlugin& InstallSimulatedPlugin(Engine& engine, const SimulatorConfig& config) {
  return *engine.services().Own<SimulatedPlugin>(std::make_unique<SimulatedPlugin>(engine, config));
}

SimulatedPlugin& InstallSimulatedPlugin(Engine& engine, std::unique_ptr<SimulatedBluetooth> bluetooth) {
  return *engine.services().Own<SimulatedPlugin>(std::make_unique<SimulatedPlugin>(engine, std::move(bluetooth)));
}

}  // namespace tx
