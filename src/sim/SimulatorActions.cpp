#include "sim/SimulatorActions.h"

#include <charconv>
#include <cmath>

#include "format/NumberFormat.h"
#include "platform/Engine.h"
#include "sim/SimulatedBluetooth.h"
#include "sim/SimulatorConfig.h"
#include "sim/SimulatorPresets.h"

namespace tx {
namespace {

constexpr const char* kNoMachine = "the simulator has no machine";
constexpr double kMostDegrees = 3600;
constexpr double kMostMm = 10;

bool IsFoot(int foot) { return foot >= 1 && foot <= sim::MachineModel::kFeet; }

std::optional<int> FootNumber(const std::string& word) {
  const auto n = ReadNumber(word);
  if (!n || *n != std::floor(*n) || !IsFoot(static_cast<int>(*n))) return std::nullopt;
  return static_cast<int>(*n);
}

std::string Joined(const std::vector<std::string>& w, std::size_t from) {
  std::string text;
  for (std::size_t i = from; i < w.size(); ++i) text += (i > from ? " " : "") + w[i];
  return text;
}

}  // namespace

sim::MachineModel* SimulatorActions::machine() const { return engine_.services().Get<sim::MachineModel>(); }

SimulatedBluetooth* SimulatorActions::bluetooth() const {
  return dynamic_cast<SimulatedBluetooth*>(engine_.services().Get<BluetoothBridge>());
}

double SimulatorActions::now() const { return engine_.time().unscaledTime(); }

// ---------------------------------------------------------------- the machine

std::string SimulatorActions::TurnShaft(double degreesPerSecond) {
  if (!machine()) return kNoMachine;
  if (!std::isfinite(degreesPerSecond) || std::fabs(degreesPerSecond) > kMostDegrees)
    return "sim shaft needs degrees per second, -3600 to 3600";
  machine()->TurnShaft(degreesPerSecond, now());
  return {};
}

std::string SimulatorActions::TurnTo(double degrees) {
  if (!machine()) return kNoMachine;
  if (!std::isfinite(degrees) || std::fabs(degrees) > kMostDegrees) return "sim angle needs degrees, -3600 to 3600";
  machine()->TurnShaft(0, now());
  machine()->SetShaftAngle(degrees, now());
  return {};
}

std::string SimulatorActions::LoosenFoot(int foot) {
  if (!machine()) return kNoMachine;
  if (!IsFoot(foot)) return "sim loosen needs a foot 1 to 4";
  machine()->LoosenFoot(foot - 1, now());
  return {};
}

std::string SimulatorActions::TightenFoot(int foot) {
  if (!machine()) return kNoMachine;
  if (!IsFoot(foot)) return "sim tighten needs a foot 1 to 4";
  machine()->TightenFoot(foot - 1, now());
  return {};
}

std::string SimulatorActions::SetSoftFoot(int foot, double mm) {
  if (!machine()) return kNoMachine;
  if (!IsFoot(foot) || !(mm >= 0 && mm <= kMostMm)) return "sim soft-foot needs a foot 1 to 4 and a lift 0 to 10 mm";
  machine()->SetSoftFoot(foot - 1, mm);
  return {};
}

std::string SimulatorActions::Misalign(bool vertical, double offsetMm, double angleMmPer100) {
  sim::MachineModel* m = machine();
  if (!m) return kNoMachine;
  if (!(std::fabs(offsetMm) <= kMostMm) || !(std::fabs(angleMmPer100) <= kMostMm))
    return "sim misalign needs vertical or horizontal, an offset within 10 mm and an angle within 10 mm/100 mm";
  // What a drift has moved so far becomes part of the offset that is now replaced.
  m->SetDrift(m->DriftRate(), now());
  (vertical ? m->verticalOffset : m->horizontalOffset) = offsetMm;
  (vertical ? m->verticalAngle : m->horizontalAngle) = angleMmPer100 * 10;  // mm/m
  return {};
}

std::string SimulatorActions::Shim(bool rear, double mm) {
  if (!machine()) return kNoMachine;
  if (!(std::fabs(mm) <= kMostMm)) return "sim shim needs front or rear and up to 10 mm";
  machine()->ShimFeet(rear, mm);
  return {};
}

std::string SimulatorActions::Move(bool rear, double mm) {
  if (!machine()) return kNoMachine;
  if (!(std::fabs(mm) <= kMostMm)) return "sim move needs front or rear and up to 10 mm";
  machine()->MoveFeet(rear, mm);
  return {};
}

std::string SimulatorActions::SetRunout(sim::MeasurePoint point, double mm) {
  if (!machine()) return kNoMachine;
  if (static_cast<int>(point) >= sim::kRunoutPoints || !(mm >= 0 && mm <= kMostMm))
    return "sim runout needs a coupling or shaft point (CPL_M_VERT … SHAFT_S) and 0 to 10 mm";
  machine()->SetRunout(point, mm);
  return {};
}

std::string SimulatorActions::SetBearingPlay(int side, double mm) {
  if (!machine()) return kNoMachine;
  if (!(mm >= 0 && mm <= kMostMm)) return "sim bearing-play needs M or S and 0 to 10 mm";
  machine()->SetBearingPlay(side, mm);
  return {};
}

std::string SimulatorActions::LiftShaft(int side, bool up) {
  if (!machine()) return kNoMachine;
  machine()->LiftShaft(side, up, now());
  return {};
}

std::string SimulatorActions::SetDrift(double mmPerMinute) {
  if (!machine()) return kNoMachine;
  if (!(std::fabs(mmPerMinute) <= 1)) return "sim drift needs mm per minute, -1 to 1";
  machine()->SetDrift(mmPerMinute, now());
  return {};
}

// ---------------------------------------------------------------- the units

std::string SimulatorActions::Unit(const std::string& device, VirtualDevice*& found) const {
  found = bluetooth() ? bluetooth()->Device(device) : nullptr;
  return found ? std::string() : "no simulated device " + device;
}

std::string SimulatorActions::Mount(const std::string& device, const std::string& place) {
  VirtualDevice* unit = nullptr;
  if (std::string error = Unit(device, unit); !error.empty()) return error;
  sim::MachineMount mount;
  if (!ParseMachineMount(place, mount))
    return "sim mount needs DEVICE and foot 1 to 4, shaft, bed, coupling S, coupling M or a measure point";
  if (!unit->Mount(mount)) return device + " sits on no machine";
  return {};
}

std::string SimulatorActions::SetValue(const std::string& device, const std::string& reading, const std::string& signal) {
  VirtualDevice* unit = nullptr;
  if (std::string error = Unit(device, unit); !error.empty()) return error;
  Signal parsed;
  std::string error;
  if (!ParseSignal(signal, parsed, error)) return error;
  unit->SetValue(reading, parsed);
  return {};
}

std::string SimulatorActions::SetBattery(const std::string& device, double percent) {
  VirtualDevice* unit = nullptr;
  if (std::string error = Unit(device, unit); !error.empty()) return error;
  if (!(percent >= 0 && percent <= 100)) return "sim battery needs DEVICE and 0 to 100 %";
  unit->SetBattery(percent, now());
  return {};
}

std::string SimulatorActions::SwitchUnit(const std::string& device, bool on) {
  VirtualDevice* unit = nullptr;
  if (std::string error = Unit(device, unit); !error.empty()) return error;
  bluetooth()->SetSwitchedOn(device, on);
  return {};
}

std::string SimulatorActions::SetSilent(const std::string& device, bool silent) {
  VirtualDevice* unit = nullptr;
  if (std::string error = Unit(device, unit); !error.empty()) return error;
  bluetooth()->SetSilent(device, silent);
  return {};
}

std::string SimulatorActions::SetReplyFaults(const std::string& device, double lostPercent, double garbledPercent) {
  VirtualDevice* unit = nullptr;
  if (std::string error = Unit(device, unit); !error.empty()) return error;
  if (!(lostPercent >= 0 && lostPercent <= 100) || !(garbledPercent >= 0 && garbledPercent <= 100))
    return "sim faults needs DEVICE, lost and garbled replies, 0 to 100 % each";
  bluetooth()->SetFaultRates(device, lostPercent / 100, garbledPercent / 100);
  return {};
}

// ---------------------------------------------------------------- script lines

std::string SimulatorActions::Run(const std::vector<std::string>& w) {
  if (w.empty()) return "sim needs an action";
  const std::string& what = w[0];
  if (what == "value") {
    if (w.size() < 4) return "sim value needs DEVICE, READING and OFFSET [amplitude A] [period P] [slope S]";
    return SetValue(w[1], w[2], Joined(w, 3));
  }
  if (what == "preset") {
    if (w.size() < 2) return "sim preset needs NAME";
    return ApplyPreset(*this, Joined(w, 1));
  }
  if (what == "mount" || what == "battery" || what == "switch" || what == "silent" || what == "faults") return Units(w);
  if (!machine()) return kNoMachine;
  if (what == "loosen" || what == "tighten" || what == "soft-foot") return Feet(w);
  if (what == "shaft" || what == "angle" || what == "drift") return Shaft(w);
  if (what == "misalign" || what == "shim" || what == "move") return Coupling(w);
  return Bearings(w);
}

std::string SimulatorActions::Feet(const std::vector<std::string>& w) {
  const std::string& what = w[0];
  std::optional<int> foot;
  if (w.size() >= 2) foot = FootNumber(w[1]);
  if (what == "soft-foot") {
    const auto lift = w.size() == 3 ? ReadNumber(w[2]) : std::nullopt;
    if (!foot || !lift) return "sim soft-foot needs a foot 1 to 4 and a lift 0 to 10 mm";
    return SetSoftFoot(*foot, *lift);
  }
  if (!foot || w.size() != 2) return "sim " + what + " needs a foot 1 to 4";
  return what == "loosen" ? LoosenFoot(*foot) : TightenFoot(*foot);
}

std::string SimulatorActions::Shaft(const std::vector<std::string>& w) {
  const std::string& what = w[0];
  const auto number = w.size() == 2 ? ReadNumber(w[1]) : std::nullopt;
  if (what == "drift") return number ? SetDrift(*number) : "sim drift needs mm per minute, -1 to 1";
  if (what == "angle") return number ? TurnTo(*number) : "sim angle needs degrees, -3600 to 3600";
  return number ? TurnShaft(*number) : "sim shaft needs degrees per second, -3600 to 3600";
}

// "sim runout POINT MM", "sim bearing-play M|S MM", "sim lift M|S up|down".
std::string SimulatorActions::Bearings(const std::vector<std::string>& w) {
  const std::string usage =
      "sim needs loosen N, tighten N, soft-foot N MM, shaft DEGREES_PER_SECOND, angle DEGREES, mount DEVICE PLACE, "
      "runout POINT MM, bearing-play M|S MM, lift M|S up|down, misalign vertical|horizontal MM MM_PER_100MM, "
      "shim|move front|rear MM, drift MM_PER_MINUTE, battery DEVICE PERCENT, switch DEVICE on|off, silent DEVICE "
      "on|off, faults DEVICE LOST GARBLED or preset NAME";
  if (w.size() != 3) return usage;
  const std::string& what = w[0];
  const auto mm = ReadNumber(w[2]);
  if (what == "runout") {
    const auto point = sim::MeasurePointNamed(w[1]);
    if (!point || !mm) return "sim runout needs a coupling or shaft point (CPL_M_VERT … SHAFT_S) and 0 to 10 mm";
    return SetRunout(*point, *mm);
  }
  if (what != "bearing-play" && what != "lift") return usage;
  if (w[1] != "M" && w[1] != "S") return "a bearing is M or S";
  const int side = w[1] == "M" ? 1 : 0;
  if (what == "bearing-play") return mm ? SetBearingPlay(side, *mm) : "sim bearing-play needs M or S and 0 to 10 mm";
  if (w[2] != "up" && w[2] != "down") return usage;
  return LiftShaft(side, w[2] == "up");
}

// "sim misalign vertical|horizontal OFFSET ANGLE", "sim shim front|rear MM", "sim move front|rear MM".
std::string SimulatorActions::Coupling(const std::vector<std::string>& w) {
  const std::string& what = w[0];
  if (what == "misalign") {
    const auto offset = w.size() == 4 ? ReadNumber(w[2]) : std::nullopt;
    const auto angle = w.size() == 4 ? ReadNumber(w[3]) : std::nullopt;
    if ((w.size() < 2 || (w[1] != "vertical" && w[1] != "horizontal")) || !offset || !angle)
      return "sim misalign needs vertical or horizontal, an offset within 10 mm and an angle within 10 mm/100 mm";
    return Misalign(w[1] == "vertical", *offset, *angle);
  }
  std::optional<double> mm;
  if (w.size() == 3) mm = ReadNumber(w[2]);
  if (w.size() < 2 || (w[1] != "front" && w[1] != "rear") || !mm)
    return "sim " + what + " needs front or rear and up to 10 mm";
  return what == "shim" ? Shim(w[1] == "rear", *mm) : Move(w[1] == "rear", *mm);
}

// "sim mount DEVICE PLACE", "sim battery DEVICE PERCENT", "sim switch DEVICE on|off",
// "sim silent DEVICE on|off", "sim faults DEVICE LOST GARBLED".
std::string SimulatorActions::Units(const std::vector<std::string>& w) {
  const std::string& what = w[0];
  if (what == "mount") {
    if (w.size() < 3)
      return "sim mount needs DEVICE and foot 1 to 4, shaft, bed, coupling S, coupling M or a measure point";
    return Mount(w[1], Joined(w, 2));
  }
  if (what == "battery") {
    const auto percent = w.size() == 3 ? ReadNumber(w[2]) : std::nullopt;
    return percent ? SetBattery(w[1], *percent) : "sim battery needs DEVICE and 0 to 100 %";
  }
  if (what == "faults") {
    const auto lost = w.size() == 4 ? ReadNumber(w[2]) : std::nullopt;
    const auto garbled = w.size() == 4 ? ReadNumber(w[3]) : std::nullopt;
    if (!lost || !garbled) return "sim faults needs DEVICE, lost and garbled replies, 0 to 100 % each";
    return SetReplyFaults(w[1], *lost, *garbled);
  }
  if (w.size() != 3 || (w[2] != "on" && w[2] != "off")) return "sim " + what + " needs DEVICE and on or off";
  return what == "switch" ? SwitchUnit(w[1], w[2] == "on") : SetSilent(w[1], w[2] == "on");
}

}  // namespace tx
