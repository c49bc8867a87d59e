#include "programs/shaft_alignment/AlignmentCalculation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tx::alignment {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// Below this the normal equations are treated as singular: positions (nearly) on one angle.
constexpr double kSingularPivot = 1e-9;
// One-axis live values need |sin| or |cos| of at least sin 30°.
constexpr double kLiveVisibility = 0.5;

// Solves a small symmetric system by Gaussian elimination with partial pivoting; false when
// a pivot is too small to trust.
template <std::size_t N>
bool SolveLinear(std::array<std::array<double, N>, N> a, std::array<double, N> b, std::array<double, N>& x) {
  // Works on its own copies of the matrix and the right side, so the caller's stay intact. After
  // this loop the matrix is upper triangular.
  for (std::size_t col = 0; col < N; ++col) {
    std::size_t pivot = col;
    for (std::size_t row = col + 1; row < N; ++row)
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    // An absolute limit works because the matrix holds sums of products of 1, sine and cosine,
    // never readings. With all positions at 0° the sine column is zero, its pivot is 0 and the
    // system is refused.
    if (std::fabs(a[pivot][col]) < kSingularPivot) return false;
    std::swap(a[col], a[pivot]);
    std::swap(b[col], b[pivot]);
    for (std::size_t row = col + 1; row < N; ++row) {
      const double f = a[row][col] / a[col][col];
      for (std::size_t k = col; k < N; ++k) a[row][k] -= f * a[col][k];
      b[row] -= f * b[col];
    }
  }
  // Solves from the last unknown back to the first, so each x[k] read is already known. The
  // decrement inside the condition lets an unsigned index stop after 0.
  for (std::size_t i = N; i-- > 0;) {
    double sum = b[i];
    for (std::size_t k = i + 1; k < N; ++k) sum -= a[i][k] * x[k];
    x[i] = sum / a[i][i];
  }
  return true;
}

// One equation row of the fit: coefficients of the unknowns and the reading.
template <std::size_t N>
struct Equation {
  std::array<double, N> row;
  double value;
};

// Builds the normal equations and solves them. rms is written on success alone, and it divides by
// the number of equations, not by the degrees of freedom, so exactly N independent equations give
// about 0 whatever the quality of the readings.
template <std::size_t N>
std::optional<std::array<double, N>> LeastSquares(std::span<const Equation<N>> equations, double& rms) {
  if (equations.size() < N) return std::nullopt;
  std::array<std::array<double, N>, N> normal{};
  std::array<double, N> rhs{};
  for (const auto& e : equations)
    for (std::size_t i = 0; i < N; ++i) {
      rhs[i] += e.row[i] * e.value;
      for (std::size_t k = 0; k < N; ++k) normal[i][k] += e.row[i] * e.row[k];
    }
  std::array<double, N> x{};
  if (!SolveLinear(normal, rhs, x)) return std::nullopt;
  double squares = 0;
  for (const auto& e : equations) {
    double fitted = 0;
    for (std::size_t i = 0; i < N; ++i) fitted += e.row[i] * x[i];
    squares += (e.value - fitted) * (e.value - fitted);
  }
  rms = std::sqrt(squares / static_cast<double>(equations.size()));
  return x;
}

// X is ignored for one-axis units, where it may be NaN.
bool Finite(const UnitReading& r, bool twoAxis) {
  return std::isfinite(r.angle) && std::isfinite(r.y) && (!twoAxis || std::isfinite(r.x));
}

// The reading nearest each of 12, 3, 6 and 9 o'clock, if all four lie within the window.
std::optional<std::array<std::size_t, 4>> AtTheHours(std::span<const UnitReading> readings) {
  std::array<std::size_t, 4> nearest{};
  for (std::size_t hour = 0; hour < 4; ++hour) {
    double best = kHourWindowDegrees;
    bool found = false;
    for (std::size_t i = 0; i < readings.size(); ++i) {
      // The remainder wraps the distance to -180..180, so 359° is 1° away from 12 o'clock and not
      // 359°.
      const double off = std::fabs(std::remainder(readings[i].angle - 90.0 * static_cast<double>(hour), 360.0));
      // The edge of the window still counts, and of two equally near readings the later one wins.
      // A NaN angle fails the comparison and is passed over.
      if (off <= best) {
        best = off;
        nearest[hour] = i;
        found = true;
      }
    }
    if (!found) return std::nullopt;
  }
  return nearest;
}

// With a tolerance of 0.05, a difference of 0.05 passes, 0.08 is doubtful and 0.11 fails. A NaN
// difference fails both comparisons and so ends as Failed.
CheckVerdict VerdictOf(double difference, double span) {
  const double tolerance = CheckTolerance(span);
  const double d = std::fabs(difference);
  return d <= tolerance ? CheckVerdict::Passed : d <= 2 * tolerance ? CheckVerdict::Doubtful : CheckVerdict::Failed;
}

// How far past its tolerance a check lies, to pick the worse of two.
double Severity(const ReadingsCheck& c) {
  return std::fabs(c.difference) / CheckTolerance(c.span);
}

// With one check absent the other is returned, with both absent the result is empty, and a tie
// keeps the first.
std::optional<ReadingsCheck> Worse(const std::optional<ReadingsCheck>& a, const std::optional<ReadingsCheck>& b) {
  if (!a || !b) return a ? a : b;
  return Severity(*b) > Severity(*a) ? b : a;
}

}  // namespace

std::optional<ReadingsCheck> CheckReadings(std::span<const UnitReading> readings, const UnitFit& fit, bool twoAxis) {
  const auto residualY = [&fit](const UnitReading& r) {
    const double a = r.angle * kRadiansPerDegree;
    return r.y - (fit.constantY + fit.horizontal * std::sin(a) + fit.vertical * std::cos(a));
  };
  const auto residualX = [&fit](const UnitReading& r) {
    const double a = r.angle * kRadiansPerDegree;
    return r.x - (fit.constantX + fit.horizontal * std::cos(a) - fit.vertical * std::sin(a));
  };
  if (const auto hours = AtTheHours(readings)) {
    // Plain names rather than a structured binding, which clang 14 cannot capture in a lambda.
    const std::size_t at12 = (*hours)[0], at3 = (*hours)[1], at6 = (*hours)[2], at9 = (*hours)[3];
    const auto check = [&](auto value, auto residual) {
      const double difference = residual(readings[at12]) + residual(readings[at6]) - residual(readings[at3]) -
                                residual(readings[at9]);
      const double span = std::max(std::fabs(value(readings[at6]) - value(readings[at12])),
                                   std::fabs(value(readings[at3]) - value(readings[at9])));
      return ReadingsCheck{CheckKind::FourReadings, difference, span, VerdictOf(difference, span)};
    };
    const auto y = check([](const UnitReading& r) { return r.y; }, residualY);
    if (!twoAxis) return y;
    return Worse(y, check([](const UnitReading& r) { return r.x; }, residualX));
  }
  // Three one-axis positions leave the fit nothing to disagree with.
  if (!twoAxis && readings.size() <= 3) return std::nullopt;
  const double difference = 4 * fit.residual;
  const double span = 2 * std::max(std::fabs(fit.horizontal), std::fabs(fit.vertical));
  return ReadingsCheck{CheckKind::Residual, difference, span, VerdictOf(difference, span)};
}

// The floor keeps the tolerance above zero when the span is small, which Severity needs for its
// division.
double CheckTolerance(double span) { return std::max(kCheckFloorMm, kCheckShare * span); }

const char* TextOf(CheckVerdict verdict) {
  switch (verdict) {
    case CheckVerdict::Passed: return "passed";
    case CheckVerdict::Doubtful: return "doubtful";
    case CheckVerdict::Failed: return "failed";
  }
  return "";
}

std::optional<UnitFit> FitUnit(std::span<const UnitReading> readings, bool twoAxis) {
  // An empty span gets past this test and is turned away later for having too few readings.
  if (!std::all_of(readings.begin(), readings.end(), [twoAxis](const UnitReading& r) { return Finite(r, twoAxis); }))
    return std::nullopt;
  UnitFit fit;
  if (!twoAxis) {
    // Unknowns (cY, H, V).
    std::vector<Equation<3>> eq;
    for (const UnitReading& r : readings) {
      const double a = r.angle * kRadiansPerDegree;
      eq.push_back({{1, std::sin(a), std::cos(a)}, r.y});
    }
    const auto x = LeastSquares<3>(eq, fit.residual);
    if (!x) return std::nullopt;
    fit.constantY = (*x)[0];
    fit.horizontal = (*x)[1];
    fit.vertical = (*x)[2];
    // No X was fitted, so NaN marks the constant as absent.
    fit.constantX = std::nan("");
    return fit;
  }
  // Unknowns (cY, cX, H, V).
  std::vector<Equation<4>> eq;
  for (const UnitReading& r : readings) {
    const double a = r.angle * kRadiansPerDegree;
    // Y and X share the unknowns H and V, so each position adds two equations for the same circle.
    // The signs must match ReadingOf, CheckReadings and LivePoint.
    eq.push_back({{1, 0, std::sin(a), std::cos(a)}, r.y});
    eq.push_back({{0, 1, std::cos(a), -std::sin(a)}, r.x});
  }
  // Two readings per position would let two positions solve the system, but two angles
  // cannot show a spread worth trusting: a fit needs three positions either way.
  if (readings.size() < 3) return std::nullopt;
  const auto x = LeastSquares<4>(eq, fit.residual);
  if (!x) return std::nullopt;
  fit.constantY = (*x)[0];
  fit.constantX = (*x)[1];
  fit.horizontal = (*x)[2];
  fit.vertical = (*x)[3];
  return fit;
}

// The spread is the full turn less the largest empty arc. For 350°, 10° and 60° the gaps are 20,
// 50 and 290, so the spread is 70. A single angle gives 0.
double Spread(std::span<const double> anglesDegrees) {
  std::vector<double> a;
  for (double angle : anglesDegrees) {
    if (!std::isfinite(angle)) return std::nan("");
    const double wrapped = std::fmod(angle, 360.0);
    a.push_back(wrapped < 0 ? wrapped + 360.0 : wrapped);
  }
  if (a.empty()) return std::nan("");
  std::sort(a.begin(), a.end());
  // The gap that runs across 0°, which the loop over sorted neighbours does not see.
  double largestGap = a.front() + 360.0 - a.back();
  for (std::size_t i = 1; i < a.size(); ++i) largestGap = std::max(largestGap, a[i] - a[i - 1]);
  return 360.0 - largestGap;
}

SpreadVerdict Judge(double spreadDegrees) {
  // Written as a negation so that the NaN of an empty or non-finite set is refused too.
  if (!(spreadDegrees >= kRefusedBelowDegrees)) return SpreadVerdict::Refused;
  return spreadDegrees < kNarrowBelowDegrees ? SpreadVerdict::Narrow : SpreadVerdict::Good;
}

// s2m and f2f are divisors and must be above zero; c2m may not exceed s2m, so the coupling lies
// between the units.
bool Usable(const Dimensions& d) {
  return std::isfinite(d.c2m) && std::isfinite(d.m2f) && std::isfinite(d.s2m) && std::isfinite(d.f2f) && d.s2m > 0 &&
         d.f2f > 0 && d.c2m >= 0 && d.c2m <= d.s2m && d.m2f >= 0;
}

std::optional<PlaneResult> SolvePlane(const LinePoints& line, const Dimensions& d, Fixed fixed,
                                      const FootTargets& targets) {
  if (!Usable(d) || !std::isfinite(line.atS) || !std::isfinite(line.atM) || !std::isfinite(targets.front) ||
      !std::isfinite(targets.rear))
    return std::nullopt;
  PlaneResult r;
  // The line is offset + angle * z with z = 0 at the coupling and M at c2m. With atS 0.1, atM 0.3,
  // s2m 200 and c2m 100, the angle is 0.001 and the offset 0.2.
  r.angle = (line.atM - line.atS) / d.s2m;
  r.offset = line.atM - r.angle * d.c2m;
  if (fixed == Fixed::S) {
    // M's feet lie beyond its unit, away from the coupling.
    r.front = line.atM + r.angle * d.m2f;
    r.rear = line.atM + r.angle * (d.m2f + d.f2f);
    // The line through the targets at M's feet.
    r.targetAngle = (targets.rear - targets.front) / d.f2f;
    r.targetOffset = targets.front - r.targetAngle * (d.c2m + d.m2f);
  } else {
    // S moves: its feet lie beyond the S unit, and S's axis seen from M is −h.
    r.front = -(line.atS - r.angle * d.m2f);
    r.rear = -(line.atS - r.angle * (d.m2f + d.f2f));
    // h at S's feet is the targets' negative.
    const double zFront = -(d.s2m - d.c2m) - d.m2f;
    // Same formula as in the other case: the targets change sign, but the rear foot also lies at
    // the smaller z, and the two sign changes cancel.
    r.targetAngle = (targets.rear - targets.front) / d.f2f;
    r.targetOffset = -targets.front - r.targetAngle * zFront;
  }
  // A correction is the way from the present position to the target: a foot at 0.35 with target
  // 0.1 needs -0.25.
  r.frontCorrection = -(r.front - targets.front);
  r.rearCorrection = -(r.rear - targets.rear);
  return r;
}

std::optional<Result> Solve(std::span<const Position> positions, bool twoAxis, const Dimensions& d, Fixed fixed,
                            const FootTargets& vertical, const FootTargets& horizontal) {
  std::vector<UnitReading> s;
  std::vector<UnitReading> m;
  for (const Position& p : positions) {
    s.push_back(p.s);
    m.push_back(p.m);
  }
  return Solve(s, m, twoAxis, d, fixed, vertical, horizontal);
}

std::optional<Result> Solve(std::span<const UnitReading> s, std::span<const UnitReading> m, bool twoAxis,
                            const Dimensions& d, Fixed fixed, const FootTargets& vertical,
                            const FootTargets& horizontal) {
  std::vector<double> anglesS;
  std::vector<double> anglesM;
  for (const UnitReading& r : s) anglesS.push_back(r.angle);
  for (const UnitReading& r : m) anglesM.push_back(r.angle);
  const double spread = std::min(Spread(anglesS), Spread(anglesM));
  if (Judge(spread) == SpreadVerdict::Refused) return std::nullopt;
  const auto fitS = FitUnit(s, twoAxis);
  const auto fitM = FitUnit(m, twoAxis);
  if (!fitS || !fitM) return std::nullopt;
  const auto v = SolvePlane({fitS->vertical, -fitM->vertical}, d, fixed, vertical);
  const auto h = SolvePlane({fitS->horizontal, -fitM->horizontal}, d, fixed, horizontal);
  if (!v || !h) return std::nullopt;
  return Result{*v, *h, std::max(fitS->residual, fitM->residual), spread,
                Worse(CheckReadings(s, *fitS, twoAxis), CheckReadings(m, *fitM, twoAxis))};
}

// At 90° with horizontal 1, vertical 2 and a zero mount, Y reads 1 and X reads -2.
UnitReading ReadingOf(double angleDegrees, double horizontal, double vertical, const Mount& mount, bool twoAxis) {
  const double a = angleDegrees * kRadiansPerDegree;
  return {angleDegrees, mount.y + horizontal * std::sin(a) + vertical * std::cos(a),
          twoAxis ? mount.x + horizontal * std::cos(a) - vertical * std::sin(a) : std::nan("")};
}

std::optional<double> LivePoint(Plane plane, const UnitReading& now, const UnitFit& fit, bool twoAxis,
                                bool otherKnown) {
  if (!Finite(now, twoAxis)) return std::nullopt;
  const double a = now.angle * kRadiansPerDegree;
  const double dy = now.y - fit.constantY;
  if (twoAxis) {
    const double dx = now.x - fit.constantX;
    // Turns the reading back by the shaft angle, which separates the planes exactly: Y 1 and X -2
    // at 90° give horizontal 1 and vertical 2.
    return plane == Plane::Horizontal ? dy * std::sin(a) + dx * std::cos(a) : dy * std::cos(a) - dx * std::sin(a);
  }
  // How much of the plane, and of the other one, Y shows at this angle.
  const double seen = plane == Plane::Horizontal ? std::sin(a) : std::cos(a);
  const double other = plane == Plane::Horizontal ? std::cos(a) : std::sin(a);
  // When the other plane is not known, the angle must be within kDirectDegrees of the direction
  // where Y shows this plane directly, so that the fitted value of the other plane weighs little.
  const double least = otherKnown ? kLiveVisibility : std::cos(kDirectDegrees * kRadiansPerDegree);
  if (std::fabs(seen) < least) return std::nullopt;
  // Takes the other plane's fitted share out of Y and scales up the rest. At 60° with a fitted
  // vertical of 0.2 and dy 0.4464, the horizontal is (0.4464 - 0.1) / 0.866 = 0.4. The limit above
  // keeps the divisor away from zero.
  return (dy - (plane == Plane::Horizontal ? fit.vertical : fit.horizontal) * other) / seen;
}

}  // namespace tx::alignment
