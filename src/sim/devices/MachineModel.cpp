#include "sim/devices/MachineModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tx::sim {
namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

double Wrap360(double degrees) {
  const double wrapped = std::fmod(degrees, 360.0);
  return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

// Indexed by the enum's value for lookups in both directions, so the order must match
// MeasurePoint.
constexpr std::string_view kPointNames[kMeasurePoints] = {"CPL_M_VERT", "CPL_M_HOR", "CPL_S_VERT", "CPL_S_HOR",
                                                           "SHAFT_M",    "SHAFT_S",   "BEARING_M",  "BEARING_S"};

// Linear, and held at the end values outside the settling time: 0.25 s into a change from 0 to 1
// gives 0.5.
double Eased(double from, double to, double since) {
  return from + (to - from) * std::clamp(since / MachineModel::kSettleSeconds, 0.0, 1.0);
}

}  // namespace

std::optional<MeasurePoint> MeasurePointNamed(std::string_view name) {
  for (int i = 0; i < kMeasurePoints; ++i)
    if (kPointNames[i] == name) return static_cast<MeasurePoint>(i);
  return std::nullopt;
}

std::string_view NameOf(MeasurePoint point) { return kPointNames[static_cast<int>(point)]; }

void MachineModel::LiftShaft(int side, bool lifted, double now) {
  Lift& lift = lifts_[side == 0 ? 0 : 1];
  // A repeated request must not restart the easing.
  if (lift.lifted == lifted) return;
  // LiftFraction depends on lifted and changedAt, so it is read before they change: lowering 0.1 s
  // into a lift starts from 0.2 of the play, not from the top.
  lift.atChange = LiftFraction(side, now);
  lift.lifted = lifted;
  lift.changedAt = now;
}

double MachineModel::LiftFraction(int side, double now) const {
  if (liftCycle > 0) {
    // Down for the first half of the cycle, up for the second, easing at both changes.
    const double half = liftCycle / 2;
    // With a cycle of 4 s, time 5 gives phase 1, fully down, and time 6.25 gives phase 2.25,
    // halfway up.
    const double phase = std::fmod(now, liftCycle);
    return phase < half ? Eased(1, 0, phase) : Eased(0, 1, phase - half);
  }
  const Lift& lift = lifts_[side == 0 ? 0 : 1];
  return Eased(lift.atChange, lift.lifted ? 1.0 : 0.0, now - lift.changedAt);
}

double MachineModel::ShaftLift(int side, double now) const { return BearingPlay(side) * LiftFraction(side, now); }

double MachineModel::AtPoint(MeasurePoint point, double now) const {
  if (point == MeasurePoint::BEARING_M) return ShaftLift(1, now);
  if (point == MeasurePoint::BEARING_S) return ShaftLift(0, now);
  // Total indicated run-out is the whole swing, so half of it is the amplitude: 0.040 moves the
  // pen between +0.020 and -0.020.
  return Runout(point) / 2 * std::cos(Radians(ShaftAngle(now) - runoutPhase));
}

void MachineModel::TurnShaft(double degreesPerSecond, double now) {
  // The angle reached at the old rate becomes the new base, so this must come before turnedAt_ and
  // rate_ are overwritten.
  angleAt_ = ShaftAngle(now);
  turnedAt_ = now;
  rate_ = degreesPerSecond;
}

// The rate is left alone, so a turning shaft goes on turning from the new angle.
void MachineModel::SetShaftAngle(double degrees, double now) {
  angleAt_ = Wrap360(degrees);
  turnedAt_ = now;
}

double MachineModel::ShaftAngle(double now) const { return Wrap360(angleAt_ + rate_ * (now - turnedAt_)); }

void MachineModel::LoosenFoot(int foot, double now) {
  Foot& f = feet_[foot];
  if (f.loose) return;
  f.liftAtChange = FootLift(foot, now);
  f.loose = true;
  f.changedAt = now;
}

void MachineModel::TightenFoot(int foot, double now) {
  Foot& f = feet_[foot];
  if (!f.loose) return;
  // Read while the foot still counts as loose: with a gap of 0.08, tightening 0.25 s after
  // loosening eases back from 0.04.
  f.liftAtChange = FootLift(foot, now);
  f.loose = false;
  f.changedAt = now;
}

double MachineModel::FootLift(int foot, double now) const {
  // find, unlike operator[], adds no entry; a foot that was never touched counts as tight.
  const auto it = feet_.find(foot);
  if (it == feet_.end()) return 0;
  const Foot& f = it->second;
  const double target = f.loose ? f.gap : 0.0;
  const double progress = std::clamp((now - f.changedAt) / kSettleSeconds, 0.0, 1.0);
  return f.liftAtChange + (target - f.liftAtChange) * progress;
}

bool MachineModel::FootLoose(int foot) const {
  const auto it = feet_.find(foot);
  return it != feet_.end() && it->second.loose;
}

double MachineModel::SoftFoot(int foot) const {
  const auto it = feet_.find(foot);
  return it == feet_.end() ? Foot{}.gap : it->second.gap;
}

double MachineModel::SoftFootShift(int side, double now) const {
  double lift = 0;
  for (int foot = 0; foot < kFeet; ++foot) lift += FootLift(foot, now);
  // One foot lifted by 0.08 with both distances at 250 gives 0.04 apart, so +0.02 on side 0 and
  // -0.02 on side 1.
  const double apart = footDistance > 0 ? lift * unitDistance / (2 * footDistance) : 0;
  return side == 0 ? apart / 2 : -apart / 2;
}

double MachineModel::AxisAt(bool vertical, double z) const {
  return vertical ? verticalOffset + verticalAngle / 1000 * z : horizontalOffset + horizontalAngle / 1000 * z;
}

void MachineModel::Pivot(bool vertical, bool rear, double mm) {
  // A foot pair raised by mm turns the axis about the other pair: the angle changes by
  // ±mm / F2F and the line still passes the other pair where it did.
  if (footDistance <= 0) return;
  const double front = couplingToUnit + unitToFoot;
  const double pivot = rear ? front : front + footDistance;
  const double slope = (rear ? mm : -mm) / footDistance;  // mm per mm
  double& offset = vertical ? verticalOffset : horizontalOffset;
  double& angle = vertical ? verticalAngle : horizontalAngle;
  // With the default distances, 1 mm under the rear feet gives a slope of 0.004 about z = 275: the
  // offset drops by 1.1 and the angle grows by 4 mm/m, so the line stays put at 275 and rises 1 mm
  // at the rear feet, z = 525.
  offset += -slope * pivot;
  angle += slope * 1000;
}

namespace {

// The movable axis at a unit, seen on its detector as the unit stands turned by the angle.
MachineModel::BeamSpot Turned(int side, double vertical, double horizontal, double angleDegrees) {
  const double sign = side == 0 ? 1.0 : -1.0;
  const double a = Radians(angleDegrees);
  return {sign * (vertical * std::cos(a) + horizontal * std::sin(a)),
          sign * (horizontal * std::cos(a) - vertical * std::sin(a))};
}

}  // namespace

MachineModel::BeamSpot MachineModel::BeamOn(int side, double angleDegrees) const {
  const double z = side == 0 ? -(unitDistance - couplingToUnit) : couplingToUnit;
  return Turned(side, AxisAt(true, z), AxisAt(false, z), angleDegrees);
}

void MachineModel::SetDrift(double mmPerMinute, double now) {
  verticalOffset += Drifted(now);
  driftRate_ = mmPerMinute;
  driftSince_ = now;
}

MachineModel::BeamSpot MachineModel::DriftOn(int side, double angleDegrees, double now) const {
  return Turned(side, Drifted(now), 0, angleDegrees);
}

void MachineModel::SetLaser(const std::string& unit, int side, bool on) { lasers_[unit] = {side, on}; }

bool MachineModel::PartnerBeamOn(int side) const {
  return std::any_of(lasers_.begin(), lasers_.end(), [side](const auto& l) { return l.second.side != side && l.second.on; });
}

bool MachineModel::HasPartner(int side) const {
  return std::any_of(lasers_.begin(), lasers_.end(), [side](const auto& l) { return l.second.side != side; });
}

}  // namespace tx::sim
