/*
 * Builds the desktop's plugin from a bridge, a toast and a share object, and registers them both
 * with the TrammeluxBluetooth facade and with the engine's services. The engine owns the result,
 * while the facade and the services are handed plain pointers; destructors therefore detach from
 * the facade. A simulated run gets just an on-screen toast in front of the simulator's own.
 */
#include "qt/QtPlugin.h"

#include "link/TrammeluxBluetooth.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "sim/SimulatedPlugin.h"

namespace tx {

// Runs while the members still exist, so the facade is detached before they are destroyed.
QtPlugin::~QtPlugin() {
  TrammeluxBluetooth::DetachUtilities(toast_.get(), &share_);
  TrammeluxBluetooth::DetachBridge(bridge_.get());
}

std::unique_ptr<QtPlugin> QtPlugin::Serial(Engine& engine, std::vector<SerialUnit> units, int baudRate) {
  std::unique_ptr<QtPlugin> plugin(new QtPlugin);
  plugin->bridge_ = std::make_unique<SerialBridge>(engine, std::move(units), baudRate);
  // Serial terminals need no adapter to be switched on.
  plugin->toast_ = std::make_unique<ScreenToast>(engine, nullptr);
  plugin->Wire(engine);
  return plugin;
}

// Bridge and toast call each other, so each gets a callback holding a plain pointer. The bridge's
// callback reads toast_ when called, which allows the toast to be made second; moving the owning
// pointers leaves both addresses valid.
std::unique_ptr<QtPlugin> QtPlugin::Bluetooth(Engine& engine, LeSerialUuids uuids) {
  std::unique_ptr<QtPlugin> plugin(new QtPlugin);
  QtPlugin* self = plugin.get();
  auto bridge = std::make_unique<QtBluetoothBridge>(engine, std::move(uuids),
                                                    [self](const std::string& text) { self->toast_->showMessage(text); });
  QtBluetoothBridge* adapter = bridge.get();
  plugin->bridge_ = std::move(bridge);
  plugin->toast_ = std::make_unique<ScreenToast>(engine, [adapter] { adapter->RequestPowerOn(); });
  if (!adapter->adapterPresent()) Log::Warning("Bluetooth: no adapter found");
  plugin->Wire(engine);
  return plugin;
}

// Call once bridge_ and toast_ are set, since their pointers are registered as they are at that
// moment.
void QtPlugin::Wire(Engine& engine) {
  TrammeluxBluetooth::SetBridge(bridge_.get());
  TrammeluxBluetooth::SetUtilities(toast_.get(), &share_);
  Services& services = engine.services();
  services.Set<BluetoothBridge>(bridge_.get());
  services.Set<ToastMessage>(toast_.get());
  services.Set<ShareContent>(&share_);
}

QtPlugin& InstallSerialPlugin(Engine& engine, std::vector<SerialUnit> units, int baudRate) {
  return *engine.services().Own<QtPlugin>(QtPlugin::Serial(engine, std::move(units), baudRate));
}

QtPlugin& InstallBluetoothPlugin(Engine& engine, LeSerialUuids uuids) {
  return *engine.services().Own<QtPlugin>(QtPlugin::Bluetooth(engine, std::move(uuids)));
}

namespace {

// Owns the on-screen toast of a simulated run and takes it out of the facade at the end.
struct SimulatorScreenToast {
  SimulatorScreenToast(Engine& engine, SimulatedPlugin& simulator) : toast(engine, nullptr, &simulator.toast()) {}
  // The share object belongs to the simulator, so only the toast is detached here.
  ~SimulatorScreenToast() { TrammeluxBluetooth::DetachUtilities(&toast, nullptr); }
  ScreenToast toast;
};

}  // namespace

// Replaces the registered toast, so it has to run after the simulator's own registration to take
// effect.
void ShowSimulatorToastsOnScreen(Engine& engine, SimulatedPlugin& simulator) {
  auto* owner = engine.services().Own<SimulatorScreenToast>(std::make_unique<SimulatorScreenToast>(engine, simulator));
  TrammeluxBluetooth::SetUtilities(&owner->toast, &simulator.share());
  engine.services().Set<ToastMessage>(&owner->toast);
}

}  // namespace tx
