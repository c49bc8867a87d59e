#pragma once
// The simulated companion plugin's Bluetooth bridge: virtual devices that can be searched
// for, connected on numbered sockets and written to, with the plugin's event texts posted
// to the bound scene object. A frame written on a socket reaches the device connected
// there, which answers only when the frame is well formed and addressed to it ("T" and its
// serial); the reply arrives after the device's reply delay. Everything runs on the engine
// clock (unscaled time), driven by a routine of the engine, and all chance comes from one
// seeded generator, so a run repeats exactly. Faults can be injected at any time or from
// the configuration. Texts and timing are described in docs/simulator.md.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/plugin/BluetoothBridge.h"
#include "sim/SimulatorConfig.h"
#include "sim/VirtualDevice.h"

namespace tx {

class Engine;

class SimulatedBluetooth final : public BluetoothBridge, public Object {
 public:
  // Builds each configured device through VirtualDevice::Create.
  SimulatedBluetooth(Engine& engine, const SimulatorConfig& config);
  // Uses the given devices; config.devices supplies their timing and fault rates by
  // position, with the defaults for devices beyond it.
  SimulatedBluetooth(Engine& engine, const SimulatorConfig& config, std::vector<std::unique_ptr<VirtualDevice>> devices);
  ~SimulatedBluetooth() override;

  // --- the bridge
  bool GetInstance(const std::string& objectName, int mode) override;
  void A_SetupRxCallback(const std::string& methodName) override;
  void A_ComDebugOn(bool on) override { debugOn_ = on; }
  bool A_startBleDiscovery() override;
  bool A_startDiscovery() override;
  bool A_cancelDiscovery() override;
  std::vector<std::string> A_getFoundDevices() override;
  bool A_connectDevice(const std::string& address, int socket) override;
  bool A_disconnectDevice(const std::string& address, int socket) override;
  std::string A_sendCommand(const std::string& frame, int socket) override;
  std::vector<std::string> A_getBondedDevices() override;
  bool A_bondDevice(const std::string& address) override;
  bool A_unbondDevice(const std::string& address) override;
  bool A_checkIfConnected(const std::string& address) override;
  void A_SetUnitFilter(const std::string& names) override { unitFilter_ = names; }
  std::vector<std::string> A_GetUnitFilter() override;
  std::string A_getInternalAddress() override { return "02:00:00:00:00:00"; }
  std::string A_getInternalName() override { return "Simulated tablet"; }
  std::string A_GetBuildTime() override { return "simulated"; }

  // --- faults and the simulated user
  void SetBluetoothEnabled(bool on);
  // The user agrees to switch Bluetooth on: it comes on after a second.
  void UserEnablesBluetooth();
  // The link to the device drops at once, as when it runs out of range or is switched off.
  void DisconnectSuddenly(const std::string& name);
  void LoseNextReplies(const std::string& name, int count);
  void GarbleNextReplies(const std::string& name, int count);
  // Each of the device's next `count` replies arrives twice, as from a link that repeats a frame.
  void DuplicateNextReplies(const std::string& name, int count);
  // Posts a text to the app as the plugin would: line noise, a reply nothing asked for.
  void InjectText(std::string text);
  // A unit switched off drops its link at once, is found by no search and fails every
  // connect until it is switched on again.
  void SetSwitchedOn(const std::string& name, bool on);
  // A silent unit keeps its link and reads its frames, but never answers.
  void SetSilent(const std::string& name, bool silent);
  // The chance (0 to 1) that each reply is lost, or arrives damaged.
  void SetFaultRates(const std::string& name, double loss, double garbage);

  // --- what tests look at
  // Keeps every frame written and every text posted from now on, for a test to read; off by
  // default, so that a long run keeps nothing.
  void RecordTraffic(bool on) { recording_ = on; }
  [[nodiscard]] VirtualDevice* Device(const std::string& name) const;
  [[nodiscard]] bool bluetoothEnabled() const { return bluetoothOn_; }
  [[nodiscard]] bool discovering() const { return discovering_; }
  [[nodiscard]] bool IsConnected(const std::string& name) const;
  // What was done to a unit by the calls above, as it stands.
  struct UnitFaults {
    bool switchedOn = true;
    bool silent = false;
    double lossRate = 0;
    double garbageRate = 0;
  };
  [[nodiscard]] UnitFaults FaultsOf(const std::string& name) const;
  // The simulated units' names, in the order of the configuration.
  [[nodiscard]] std::vector<std::string> DeviceNames() const;
  struct Write {
    double time;
    int socket;
    std::string frame;
  };
  struct Posted {
    double time;
    std::string text;
  };
  // What was written and posted while recording.
  [[nodiscard]] const std::vector<Write>& writes() const { return writes_; }
  [[nodiscard]] const std::vector<Posted>& posted() const { return posted_; }

 private:
  enum class LinkState { Idle, Connecting, Connected, Disconnecting };
  struct Unit {
    std::unique_ptr<VirtualDevice> device;
    SimulatedDeviceConfig timing;  // delays, rates, flags (settings unused)
    LinkState state = LinkState::Idle;
    int socket = -1;
    bool found = false;
    bool bonded = false;
    int loseNext = 0;
    int garbleNext = 0;
    int duplicateNext = 0;
    bool switchedOn = true;
    bool silent = false;
    double lastReplyAt = 0;
    std::uint64_t link = 0;  // changes whenever the link ends, to drop what was in flight
  };
  struct Pending {
    double at;
    std::uint64_t order;
    std::function<void()> action;
    // Orders the heap of pending actions: the earliest, and of equal times the first scheduled, on top.
    bool operator<(const Pending& other) const { return at != other.at ? at > other.at : order > other.order; }
  };

  void Schedule(double delay, std::function<void()> action);
  void RunDue();
  double NextDueAt() const;
  Routine Pump();
  void Post(std::string text);
  double Now() const;
  double Uniform(double low, double high);

  bool StartSearch(bool lowEnergy);
  bool AdapterReady();
  void EndLink(Unit& unit);
  Unit* ByAddress(const std::string& address);
  Unit* ByName(const std::string& name);
  const Unit* ByName(const std::string& name) const;
  Unit* OnSocket(int socket);
  bool PassesFilter(const std::string& name) const;
  void Deliver(Unit& unit, std::uint64_t link, std::string payload);
  std::string Damage(const std::string& reply);
  void ScheduleFaults(const std::vector<SimulatedFault>& faults);

  Engine& engine_;
  SimulatorConfig config_;
  std::vector<Unit> units_;
  std::vector<std::size_t> foundOrder_;
  std::vector<Pending> pending_;  // a heap
  std::uint64_t nextOrder_ = 0;
  std::uint64_t search_ = 0;  // changes with every search start and end
  std::mt19937 random_;
  std::string objectName_, methodName_;
  std::string unitFilter_;
  bool bluetoothOn_ = true;
  bool discovering_ = false;
  bool debugOn_ = true;
  bool recording_ = false;
  std::vector<Write> writes_;
  std::vector<Posted> posted_;
};

}  // namespace tx
