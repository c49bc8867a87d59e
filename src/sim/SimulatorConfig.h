#pragma once
// What the simulated companion plugin simulates: its virtual devices (names, addresses,
// readings, battery, reply timing, fault rates), the timing of searches and connections,
// the random seed, the adapter's state and the faults to inject at given times. The
// default is a full kit of sensors; a configuration file may replace the devices and
// change the rest (format in docs/simulator.md).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/VirtualDevice.h"
#include "sim/devices/MachineModel.h"

namespace tx {

struct SimulatedDeviceConfig {
  VirtualDeviceSettings settings;
  double replyDelayMin = 0.020;  // seconds from the write to the reply
  double replyDelayMax = 0.040;
  double lossRate = 0;     // probability that a reply is lost
  double garbageRate = 0;  // probability that a reply arrives damaged
  double lateRate = 0;     // probability that a reply comes 1.2 to 3 s late, the later ones queued behind it
  bool advertising = true;          // found by a search
  bool refusesConnection = false;   // every connect attempt fails
};

struct SimulatedFault {
  enum class Kind { BluetoothOff, BluetoothOn, Disconnect, LoseReplies, GarbleReplies, DuplicateReplies };
  double at = 0;       // seconds after the plugin was installed
  Kind kind = Kind::Disconnect;
  std::string device;  // for the device faults
  int count = 1;       // replies to lose, damage or send twice
};

struct SimulatorConfig {
  std::vector<SimulatedDeviceConfig> devices;
  std::uint32_t seed = 1;
  double discoverySeconds = 3.0;   // from the start of a search to "discovery finished"
  double connectSeconds = 0.6;     // from a connect request to its outcome
  double disconnectSeconds = 0.15;
  bool bluetoothOn = true;
  bool adapterPresent = true;
  std::vector<SimulatedFault> faults;
  // The machine the kit's units are mounted on; configured devices join it with "mount".
  std::shared_ptr<sim::MachineModel> machine;

  // Two pens, two one-axis and two two-axis TD units, two level units, and two units of the
  // "VORN" level family.
  [[nodiscard]] static SimulatorConfig Default();
};

// Reads a configuration text over the defaults. On failure returns false and says why
// ("line N: ..."), leaving `config` partly changed.
[[nodiscard]] bool ParseSimulatorConfig(std::string_view text, SimulatorConfig& config, std::string& error);
// A unit's place on the machine: "shaft", "bed", "foot N" (1 to 4, the soft-foot order
// FM1A, FM2A, FM2B, FM1B), "coupling S", "coupling M", or a measure point of the run-out and
// bearing-clearance programs ("CPL_M_VERT" … "BEARING_S"); false for anything else.
[[nodiscard]] bool ParseMachineMount(std::string_view text, sim::MachineMount& mount);
// The place in the words ParseMachineMount reads ("foot 2", "coupling M", "BEARING_S"); "none" off the machine.
[[nodiscard]] std::string MachineMountText(const sim::MachineMount& mount);
// A reading's signal, "OFFSET [amplitude A] [period P] [slope S]"; false with the reason.
[[nodiscard]] bool ParseSignal(std::string_view text, Signal& signal, std::string& error);
[[nodiscard]] bool LoadSimulatorConfig(const std::string& path, SimulatorConfig& config, std::string& error);

}  // namespace tx
