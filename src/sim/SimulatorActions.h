#pragma once
// What a trainee or a script does to the simulator: turns and stops the shaft, misaligns the
// coupling, shims and moves the movable machine's feet, loosens its feet, changes run-out,
// bearing play and a slow drift, and moves, drains, drops, silences or disturbs a unit.
// The panel's controls and a script's `sim` lines both act through these calls, so a hand
// and a script do the same thing. Each call checks what it is given and returns an empty
// text when it was done, else what is wrong; nothing is changed then.
#include <optional>
#include <string>
#include <vector>

#include "sim/devices/MachineModel.h"

namespace tx {

class Engine;
class SimulatedBluetooth;
class VirtualDevice;

class SimulatorActions {
 public:
  explicit SimulatorActions(Engine& engine) : engine_(engine) {}

  // The simulated machine and bridge of the engine, when the simulator is installed.
  [[nodiscard]] sim::MachineModel* machine() const;
  [[nodiscard]] SimulatedBluetooth* bluetooth() const;
  [[nodiscard]] double now() const;

  // --- the machine; feet are 1 to 4 (FM1A, FM2A, FM2B, FM1B), a bearing side 1 is M, 0 is S
  std::string TurnShaft(double degreesPerSecond);
  // Stops the shaft and turns it to the angle, as a technician turns it to a position by hand.
  std::string TurnTo(double degrees);
  std::string LoosenFoot(int foot);
  std::string TightenFoot(int foot);
  std::string SetSoftFoot(int foot, double mm);
  // The offset at the coupling centre (mm) and the angle (mm per 100 mm) in one plane.
  std::string Misalign(bool vertical, double offsetMm, double angleMmPer100);
  std::string Shim(bool rear, double mm);
  std::string Move(bool rear, double mm);
  std::string SetRunout(sim::MeasurePoint point, double mm);
  std::string SetBearingPlay(int side, double mm);
  std::string LiftShaft(int side, bool up);
  std::string SetDrift(double mmPerMinute);

  // --- the units, by name
  // PLACE as in the configuration's "mount": foot N, shaft, bed, coupling S|M or a point.
  std::string Mount(const std::string& device, const std::string& place);
  // SIGNAL as "OFFSET [amplitude A] [period P] [slope S]".
  std::string SetValue(const std::string& device, const std::string& reading, const std::string& signal);
  std::string SetBattery(const std::string& device, double percent);
  // Off: the link drops and stays down; on again: the app connects it again by itself.
  std::string SwitchUnit(const std::string& device, bool on);
  std::string SetSilent(const std::string& device, bool silent);
  // Percent of replies lost, and damaged, from now on.
  std::string SetReplyFaults(const std::string& device, double lostPercent, double garbledPercent);

  // A script's `sim` line without its first word, as docs/headless-scripts.md lists them.
  std::string Run(const std::vector<std::string>& words);

 private:
  std::string Unit(const std::string& device, VirtualDevice*& found) const;
  std::string Feet(const std::vector<std::string>& w);
  std::string Shaft(const std::vector<std::string>& w);
  std::string Bearings(const std::vector<std::string>& w);
  std::string Coupling(const std::vector<std::string>& w);
  std::string Units(const std::vector<std::string>& w);

  Engine& engine_;
};

}  // namespace tx
