#include "sim/SimulatorPresets.h"

#include <initializer_list>

#include "sim/SimulatedBluetooth.h"
#include "sim/SimulatorActions.h"

namespace tx {
namespace {

using Point = sim::MeasurePoint;

constexpr const char* kPen = "VORN-2220-10001";
constexpr const char* kSecondPen = "VORN-2220-10002";
constexpr const char* kOneAxisS = "QK-S8-20001";
constexpr const char* kOneAxisM = "QK-M8-20002";
constexpr const char* kTwoAxisS = "QK-S7-30001";
constexpr const char* kTwoAxisM = "QK-M7-30002";
constexpr const char* kLevels[] = {"QK-L1-40001", "QK-L1-40002"};

// Keeps the first thing that went wrong of a series of actions.
class Steps {
 public:
  Steps& operator<<(std::string error) {
    if (first_.empty()) first_ = std::move(error);
    return *this;
  }
  [[nodiscard]] std::string result() const { return first_; }

 private:
  std::string first_;
};

// The machine at rest and true, feet tight and firm, a little run-out everywhere, the
// bearings down with their usual play, every unit of the kit in its usual place, on and
// replying without faults.
Steps Baseline(SimulatorActions& a) {
  Steps s;
  s << a.TurnTo(0) << a.SetDrift(0);
  s << a.Misalign(true, 0, 0) << a.Misalign(false, 0, 0);
  for (int foot = 1; foot <= 4; ++foot) s << a.TightenFoot(foot) << a.SetSoftFoot(foot, 0.01);
  const std::pair<Point, double> runouts[] = {{Point::CPL_M_VERT, 0.015}, {Point::CPL_M_HOR, 0.010},
                                              {Point::CPL_S_VERT, 0.020}, {Point::CPL_S_HOR, 0.010},
                                              {Point::SHAFT_M, 0.012},    {Point::SHAFT_S, 0.018}};
  for (const auto& [point, mm] : runouts) s << a.SetRunout(point, mm);
  s << a.SetBearingPlay(1, 0.04) << a.SetBearingPlay(0, 0.03) << a.LiftShaft(1, false) << a.LiftShaft(0, false);
  s << a.Mount(kPen, "shaft") << a.Mount(kSecondPen, "shaft");
  s << a.Mount(kOneAxisS, "coupling S") << a.Mount(kOneAxisM, "coupling M");
  s << a.Mount(kTwoAxisS, "coupling S") << a.Mount(kTwoAxisM, "coupling M");
  for (const char* level : kLevels) s << a.Mount(level, "bed");
  s << a.SetValue(kOneAxisM, "Y", "-0.210 amplitude 0.002 period 1.3");  // as the kit has it, without the surface
  if (SimulatedBluetooth* bluetooth = a.bluetooth())
    for (const std::string& unit : bluetooth->DeviceNames())
      s << a.SwitchUnit(unit, true) << a.SetSilent(unit, false) << a.SetReplyFaults(unit, 0, 0);
  return s;
}

std::string AtRest(SimulatorActions& a) { return Baseline(a).result(); }

std::string PenSwings(SimulatorActions& a) {
  Steps s = Baseline(a);
  // A turn in 2.4 s: any recording of the program's default 3 s sees a whole turn.
  s << a.SetRunout(Point::SHAFT_M, 0.20) << a.Mount(kPen, "SHAFT_M") << a.TurnShaft(150);
  return s.result();
}

std::string RunOutAtCoupling(SimulatorActions& a) {
  Steps s = Baseline(a);
  // A turn every 3 s: a recording of the program's default time sees one whole turn.
  s << a.SetRunout(Point::CPL_M_VERT, 0.08) << a.Mount(kPen, "CPL_M_VERT") << a.TurnShaft(120);
  return s.result();
}

std::string BearingPlay(SimulatorActions& a) {
  Steps s = Baseline(a);
  s << a.SetBearingPlay(1, 0.15) << a.SetBearingPlay(0, 0.05) << a.Mount(kPen, "BEARING_M");
  return s.result();
}

std::string OneLooseFoot(SimulatorActions& a) {
  Steps s = Baseline(a);
  s << a.SetSoftFoot(3, 0.15) << a.Mount(kPen, "foot 1");
  return s.result();
}

std::string Misaligned(SimulatorActions& a) {
  Steps s = Baseline(a);
  s << a.Misalign(true, 0.30, 0.05);
  return s.result();
}

std::string TurningShaft(SimulatorActions& a) {
  Steps s = Baseline(a);
  s << a.TurnShaft(30);
  return s.result();
}

// The second unit's reading wanders as it is moved from point to point of an uneven surface.
std::string UnevenSurface(SimulatorActions& a) {
  Steps s = Baseline(a);
  s << a.SetValue(kOneAxisM, "Y", "0.05 amplitude 0.04 period 5.3");
  return s.result();
}

std::string SlowDrift(SimulatorActions& a) {
  Steps s = Baseline(a);
  s << a.SetDrift(0.01);
  return s.result();
}

}  // namespace

const std::vector<SimulatorPreset>& SimulatorPresets() {
  static const std::vector<SimulatorPreset> presets = {
      {"Sensor display: every unit at rest", "any units", AtRest},
      {"Max / min: pen swings 0.20 mm", "VORN-2220-10001", PenSwings},
      {"Run-out: 0.08 mm at coupling M", "VORN-2220-10001", RunOutAtCoupling},
      {"Bearing clearance: 0.15 mm play in M", "VORN-2220-10001", BearingPlay},
      {"Soft foot: one loose foot", "QK-S8-20001 and QK-M8-20002, or VORN-2220-10001", OneLooseFoot},
      {"Alignment: 0.3 mm offset, 0.05/100 angle", "QK-S7-30001 and QK-M7-30002, or QK-S8/M8", Misaligned},
      {"Sensor log: slow drift", "QK-S7-30001 and QK-M7-30002", SlowDrift},
      {"Three-point demo: shaft turning 30 °/s", "QK-S7-30001 and QK-M7-30002", TurningShaft},
      {"Flatness: an uneven surface", "QK-S8-20001 and QK-M8-20002", UnevenSurface},
  };
  return presets;
}

std::string ApplyPreset(SimulatorActions& actions, std::string_view name) {
  for (const SimulatorPreset& preset : SimulatorPresets())
    if (preset.name == name) return preset.apply(actions);
  return "no preset \"" + std::string(name) + "\"";
}

}  // namespace tx
