#pragma once
// A small physical model of the machine the simulated units are mounted on: a shaft that
// turns (with run-out where a pen touches it, set for each measure point of the run-out
// program), bearings with play that shows when the shaft is lifted with a bar, feet that can be loosened and tightened
// (a loose foot lets its corner lift by its soft-foot gap), a machine bed with an
// inclination, and a coupling whose misalignment the TD units see as they turn with the
// shaft. TD units also tell the model when their laser is on, so that each unit knows
// whether its partner's beam reaches its detector. Every quantity can be set by a test.
//
// Units that share one model see one machine. Times are the simulator's seconds.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tx::sim {

// Where a pen is mounted for the run-out and bearing-clearance programs, in the order of
// the app's pen positions.
enum class MeasurePoint { CPL_M_VERT, CPL_M_HOR, CPL_S_VERT, CPL_S_HOR, SHAFT_M, SHAFT_S, BEARING_M, BEARING_S };
constexpr int kMeasurePoints = 8;
constexpr int kRunoutPoints = 6;  // the coupling and shaft points; the bearings come last
[[nodiscard]] std::optional<MeasurePoint> MeasurePointNamed(std::string_view name);
[[nodiscard]] std::string_view NameOf(MeasurePoint point);

// Where a unit sits on the machine.
struct MachineMount {
  enum class Place { None, Shaft, Foot, Bed, Coupling, Point };
  Place place = Place::None;
  int foot = 0;             // Foot: which foot the pen rests on
  int side = 0;             // Coupling: 0 on the stationary machine, 1 on the movable one
  double angleOffset = 0;   // degrees around the shaft from the reference position
  MeasurePoint point = MeasurePoint::CPL_M_VERT;  // Point: where the pen touches
};

class MachineModel {
 public:
  // --- the shaft
  // Turns the shaft at a constant rate from now on; the angle stays continuous.
  void TurnShaft(double degreesPerSecond, double now);
  void SetShaftAngle(double degrees, double now);
  // In degrees, from 0 up to 360.
  [[nodiscard]] double ShaftAngle(double now) const;
  [[nodiscard]] double ShaftRate() const { return rate_; }
  double runout = 0.040;      // total indicated run-out where a pen touches the shaft, mm
  double runoutPhase = 0;     // degrees at which the high point passes the pen

  // --- the measure points: run-out (mm, total indicated) at the coupling and shaft points,
  // play (mm) at the two bearings, which a pen there reads as far as the shaft is lifted.
  // Side 1 is the motor's (M) bearing, side 0 the driven machine's (S).
  [[nodiscard]] double Runout(MeasurePoint point) const { return pointRunout_[static_cast<std::size_t>(point)]; }
  void SetRunout(MeasurePoint point, double mm) { pointRunout_[static_cast<std::size_t>(point)] = mm; }
  [[nodiscard]] double BearingPlay(int side) const { return bearingPlay_[side == 0 ? 0 : 1]; }
  void SetBearingPlay(int side, double mm) { bearingPlay_[side == 0 ? 0 : 1] = mm; }
  // Lifting eases the shaft up to the bearing's play within kSettleSeconds, lowering back to 0.
  void LiftShaft(int side, bool lifted, double now);
  // With a cycle set, a helper lifts both ends for the second half of every cycle instead.
  double liftCycle = 0;  // seconds; 0: only LiftShaft moves the shaft
  [[nodiscard]] bool ShaftLifted(int side) const { return lifts_[side == 0 ? 0 : 1].lifted; }
  // How far the shaft stands lifted in that bearing (mm).
  [[nodiscard]] double ShaftLift(int side, double now) const;
  // What a pen at the point adds to its reading at time now.
  [[nodiscard]] double AtPoint(MeasurePoint point, double now) const;

  // --- the feet of the movable machine, 0 to 3 (FM1A, FM2A, FM2B, FM1B)
  static constexpr int kFeet = 4;
  // How far the foot lifts while it is loose, mm.
  void SetSoftFoot(int foot, double gapMm) { feet_[foot].gap = gapMm; }
  [[nodiscard]] double SoftFoot(int foot) const;
  void LoosenFoot(int foot, double now);
  void TightenFoot(int foot, double now);
  [[nodiscard]] bool FootLoose(int foot) const;
  // How far the foot's corner has lifted (mm): it eases to the gap over kSettleSeconds
  // when loosened and back to 0 when tightened.
  [[nodiscard]] double FootLift(int foot, double now) const;
  static constexpr double kSettleSeconds = 0.5;
  // The distance between the TD units (S2M) and between the feet (F2F), mm. A lifted foot
  // tilts the movable machine by lift / (2 F2F); across S2M that moves the two units' spots
  // apart by lift × S2M / (2 F2F), half on each side, so that F2F × 2 × (change of S − M) /
  // S2M gives the lift back.
  double unitDistance = 250;
  double footDistance = 250;
  // The shift of a unit's spot on `side` from the lifted feet, mm.
  [[nodiscard]] double SoftFootShift(int side, double now) const;

  // --- the bed, for level units (mm/m)
  double inclinationA = 0;
  double inclinationB = 0;

  // --- the coupling, seen by TD units: in each plane the movable shaft's axis seen from
  // the stationary one is h(z) = offset + angle · z, z from the coupling centre towards M
  // (offsets in mm, vertical positive when M stands high, horizontal positive to the right
  // looking from S to M; angles in mm/m). The S unit sits at z = −(S2M − C2M), the M unit at
  // z = C2M, M's front foot M2F beyond its unit and the rear foot F2F further.
  double verticalOffset = 0.10;
  double horizontalOffset = -0.05;
  double verticalAngle = 0.4;
  double horizontalAngle = 0.2;
  double couplingToUnit = 125;  // C2M
  double unitToFoot = 150;      // M2F
  // The axis of the movable shaft in one plane at z (mm).
  [[nodiscard]] double AxisAt(bool vertical, double z) const;
  // Shims under M's front or rear feet (mm, negative takes shims out) and moves of them
  // sideways (mm, positive to the right): M pivots about the other pair of feet.
  void ShimFeet(bool rear, double mm) { Pivot(true, rear, mm); }
  void MoveFeet(bool rear, double mm) { Pivot(false, rear, mm); }
  // The partner's beam as it falls on the detector of a unit on `side`, at `angle` degrees
  // of rotation: y away from the shaft, x clockwise. The S unit sees h at its place, the M
  // unit −h at its place (its detector faces the other way).
  struct BeamSpot {
    double y;
    double x;
  };
  [[nodiscard]] BeamSpot BeamOn(int side, double angleDegrees) const;
  // A slow drift: the movable machine rises at this rate as it warms up (mm per minute,
  // negative sinks). Setting a rate adds what the old one had moved to verticalOffset.
  void SetDrift(double mmPerMinute, double now);
  [[nodiscard]] double DriftRate() const { return driftRate_; }
  // What the drift adds to the beam on a unit on `side` since the rate was set.
  [[nodiscard]] BeamSpot DriftOn(int side, double angleDegrees, double now) const;

  // --- lasers of the TD units
  void SetLaser(const std::string& unit, int side, bool on);
  void RemoveUnit(const std::string& unit) { lasers_.erase(unit); }
  // Some unit on the other side has its laser on.
  [[nodiscard]] bool PartnerBeamOn(int side) const;
  [[nodiscard]] bool HasPartner(int side) const;

 private:
  struct Foot {
    double gap = 0.08;
    bool loose = false;
    double changedAt = -1e9;
    double liftAtChange = 0;
  };
  struct Laser {
    int side = 0;
    bool on = false;
  };

  struct Lift {
    bool lifted = false;
    double changedAt = -1e9;
    double atChange = 0;  // fraction of the play when it last changed
  };
  [[nodiscard]] double LiftFraction(int side, double now) const;
  void Pivot(bool vertical, bool rear, double mm);
  [[nodiscard]] double Drifted(double now) const { return driftRate_ * (now - driftSince_) / 60; }

  std::array<double, kMeasurePoints> pointRunout_{0.040, 0.030, 0.055, 0.025, 0.020, 0.015, 0, 0};
  std::array<double, 2> bearingPlay_{0.090, 0.120};  // S, M
  std::array<Lift, 2> lifts_;
  double angleAt_ = 0;   // shaft angle at time turnedAt_
  double turnedAt_ = 0;
  double rate_ = 0;      // degrees per second
  double driftRate_ = 0;  // mm per minute
  double driftSince_ = 0;
  std::map<int, Foot> feet_;
  std::map<std::string, Laser> lasers_;
};

}  // namespace tx::sim
