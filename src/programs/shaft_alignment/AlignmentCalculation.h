#pragma once
// The arithmetic of shaft alignment with a TD unit on each shaft, free of any scene so that
// it can be checked against cases generated from a known misalignment.
//
// Conventions (docs/alignment.md): z runs along the train from the coupling centre towards
// the movable machine M; angles of rotation are the units' own R, 0 at 12 o'clock and +90°
// at 3 o'clock as seen from S towards M. In each plane the movable shaft's axis, seen from
// the stationary one, is h(z) = offset + angle · z: vertical positive when M stands high,
// horizontal positive to the right. A unit's detector turns with its shaft; its Y axis
// points away from the shaft and X points clockwise, so the unit on S reads
//   Y = cY + H sin θ + V cos θ,  X = cX + H cos θ − V sin θ
// with (H, V) = h(zS), and the unit on M reads the same with (H, V) = −h(zM).
// Lengths are in millimetres, angles of the line in mm per mm. Missing values are NaN on the
// way in and "no value" (std::nullopt) on the way out.
#include <optional>
#include <span>
#include <vector>

namespace tx::alignment {

// One shaft position: each unit's angle R in degrees and its readings; X stays NaN on a
// one-axis unit.
struct UnitReading {
  double angle = 0;
  double y = 0;
  double x = 0;
};
struct Position {
  UnitReading s;
  UnitReading m;
};

// One unit's fit: the part of its readings that turns with the shaft (H, V as the unit
// sees them: the S unit's are h(zS), the M unit's −h(zM)), its constants, and the quality
// of the fit: the root mean square of the residuals (0 for three one-axis readings).
struct UnitFit {
  double horizontal = 0;
  double vertical = 0;
  double constantY = 0;
  double constantX = 0;
  double residual = 0;
};

// Fits Y (and X when `twoAxis`) of one unit against its angles by least squares. No value
// for fewer readings than unknowns, a NaN anywhere, or angles that do not tell the sine
// and the cosine apart.
[[nodiscard]] std::optional<UnitFit> FitUnit(std::span<const UnitReading> readings, bool twoAxis);

// The total arc the positions span, in degrees (0 to 360): 360 less the largest gap
// between neighbouring angles around the circle. NaN without any angle.
[[nodiscard]] double Spread(std::span<const double> anglesDegrees);

enum class SpreadVerdict { Refused, Narrow, Good };
constexpr double kRefusedBelowDegrees = 60;
constexpr double kNarrowBelowDegrees = 90;
[[nodiscard]] SpreadVerdict Judge(double spreadDegrees);

// The machine's distances (mm): S2M between the units, C2M from the coupling centre to the
// unit on M, M2F from that unit to the front foot, F2F from the front to the rear foot.
struct Dimensions {
  double s2m = 0;
  double c2m = 0;
  double m2f = 0;
  double f2f = 0;
};
[[nodiscard]] bool Usable(const Dimensions& d);

enum class Fixed { S, M };

// Thermal-growth targets of the moving machine's feet (mm, in the plane's own sense); zero
// when the machine runs cold.
struct FootTargets {
  double front = 0;
  double rear = 0;
};

// One plane's result. offset and angle are the misalignment at the coupling as measured;
// the feet are where the moving machine's front and rear feet stand off the line of the
// fixed one, and the corrections what to add there (shims up or moves in the plane's
// positive sense) to reach the targets. The targets put the machine on a line of its own,
// whose offset and angle at the coupling are the target ones: tolerances hold for the
// deviation from them (both 0 without targets).
struct PlaneResult {
  double offset = 0;
  double angle = 0;  // mm per mm
  double front = 0;
  double rear = 0;
  double frontCorrection = 0;
  double rearCorrection = 0;
  double targetOffset = 0;
  double targetAngle = 0;
  [[nodiscard]] double OffsetFromTarget() const { return offset - targetOffset; }
  [[nodiscard]] double AngleFromTarget() const { return angle - targetAngle; }
};

// The line through the two units' points in one plane: hS at zS, hM at zM.
struct LinePoints {
  double atS = 0;
  double atM = 0;
};

[[nodiscard]] std::optional<PlaneResult> SolvePlane(const LinePoints& line, const Dimensions& d, Fixed fixed,
                                                    const FootTargets& targets = {});

// The check of the readings users rely on. With positions at 12, 3, 6 and 9 o'clock the
// readings at 12 and 6 add up to those at 3 and 9 (each pair to twice the unit's constant);
// a difference means a loose bracket, backlash or a reading taken while turning. Positions
// within kHourWindowDegrees of those hours count; the difference is taken from the fit's
// residuals there, so a position a few degrees off its hour does not show as a fault (at
// the hours themselves that is the plain (12 + 6) − (3 + 9)). Without those four positions
// the fit's residual stands for the check: a four-reading difference d shows as a residual
// of d / 4, so 4 × residual is held against the same tolerance. Three one-axis positions
// fit exactly and cannot be checked.
//
// The tolerance t is the larger of kCheckFloorMm and kCheckShare of the larger span of the
// readings over half a turn (|6 − 12|, |3 − 9|): within t the readings pass, within 2 t they
// are doubtful, beyond it they fail.
enum class CheckKind { FourReadings, Residual };
enum class CheckVerdict { Passed, Doubtful, Failed };
constexpr double kHourWindowDegrees = 10;
constexpr double kCheckFloorMm = 0.01;
constexpr double kCheckShare = 0.10;
struct ReadingsCheck {
  CheckKind kind = CheckKind::FourReadings;
  double difference = 0;  // mm: (12 + 6) − (3 + 9), or 4 × the residual
  double span = 0;        // mm: the larger span over half a turn
  CheckVerdict verdict = CheckVerdict::Passed;
};
// One unit's check from its readings and its fit over them; no value when there is nothing
// to check against.
[[nodiscard]] std::optional<ReadingsCheck> CheckReadings(std::span<const UnitReading> readings, const UnitFit& fit,
                                                         bool twoAxis);
[[nodiscard]] const char* TextOf(CheckVerdict verdict);
// The tolerance t of a check for the larger span of its readings over half a turn, mm.
[[nodiscard]] double CheckTolerance(double span);

struct Result {
  PlaneResult vertical;
  PlaneResult horizontal;
  double residual = 0;  // the larger of the two units' residuals, mm
  double spread = 0;    // degrees, the narrower of the two units' arcs
  std::optional<ReadingsCheck> check;  // the worse of the two units' checks
};

// The whole result from the positions; no value when either fit, the dimensions or the
// spread (below kRefusedBelowDegrees) do not allow one.
[[nodiscard]] std::optional<Result> Solve(std::span<const Position> positions, bool twoAxis, const Dimensions& d,
                                          Fixed fixed, const FootTargets& vertical = {},
                                          const FootTargets& horizontal = {});
// The same from each unit's own readings, which need not come in pairs: a sweep reads the
// two units at their own moments and filters each unit's readings on their own.
[[nodiscard]] std::optional<Result> Solve(std::span<const UnitReading> s, std::span<const UnitReading> m, bool twoAxis,
                                          const Dimensions& d, Fixed fixed, const FootTargets& vertical = {},
                                          const FootTargets& horizontal = {});

// What the units read at one position for a given line: the inverse of the fit, for the
// simulator and the tests: (horizontal, vertical) as the unit sees them, `mount` its
// constants (cY, cX).
struct Mount {
  double y = 0;
  double x = 0;
};
[[nodiscard]] UnitReading ReadingOf(double angleDegrees, double horizontal, double vertical, const Mount& mount,
                                    bool twoAxis);

// Live values while the machine is moved at a standing shaft: one unit's value in the plane
// being moved (as the unit sees it, like UnitFit), from its reading now, its fit's
// constants and, on a one-axis unit, the other plane as `fit` holds it: Y shows both planes
// at once, so `fit` must hold the other plane where it stands now (where its own move left
// it). No value when a reading is missing or, one-axis, the shaft stands within 30° of where
// Y does not show the plane (12 or 6 o'clock for horizontal, 3 or 9 for vertical). When the
// other plane's value is not known (`otherKnown` false), one-axis gives a value only within
// kDirectDegrees of the hours where Y shows the plane alone (3 or 9 for horizontal, 12 or 6
// for vertical).
enum class Plane { Vertical, Horizontal };
constexpr double kDirectDegrees = 5;
[[nodiscard]] std::optional<double> LivePoint(Plane plane, const UnitReading& now, const UnitFit& fit, bool twoAxis,
                                              bool otherKnown = true);

}  // namespace tx::alignment
