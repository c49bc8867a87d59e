#include "programs/shaft_alignment/AlignmentDial.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace tx::alignment {
namespace {

double Wrapped360(double degrees) {
  const double w = std::fmod(degrees, 360.0);
  return w < 0 ? w + 360.0 : w;
}

// The largest gap between neighbouring angles around the circle: where it starts and how
// wide it is. None for fewer than two angles.
struct Gap {
  double start, size;
};
std::optional<Gap> LargestGap(const std::vector<double>& angles) {
  if (angles.size() < 2) return std::nullopt;
  std::vector<double> a = angles;
  for (double& v : a) v = Wrapped360(v);
  std::sort(a.begin(), a.end());
  Gap gap{a.back(), a.front() + 360 - a.back()};
  for (std::size_t k = 1; k < a.size(); ++k)
    if (a[k] - a[k - 1] > gap.size) gap = {a[k - 1], a[k] - a[k - 1]};
  return gap;
}

}  // namespace

Vector2 AlignmentDial::PointAt(double degrees, float radius) {
  const double a = degrees * std::numbers::pi / 180.0;
  return {static_cast<float>(radius * std::sin(a)), static_cast<float>(radius * std::cos(a))};
}

std::vector<bool> AlignmentDial::CoveredDots(const std::vector<double>& angles, std::size_t dots) {
  // The gap is found once for all the dots.
  const std::optional<Gap> gap = LargestGap(angles);
  std::vector<bool> covered(dots, false);
  for (std::size_t i = 0; i < dots; ++i) {
    const double at = 360.0 * static_cast<double>(i) / static_cast<double>(dots);
    covered[i] = gap && Wrapped360(at - gap->start) >= gap->size;
  }
  return covered;
}

bool AlignmentDial::NearTaken(const std::vector<double>& taken, double degrees) {
  return std::any_of(taken.begin(), taken.end(), [degrees](double angle) {
    return std::fabs(std::remainder(angle - degrees, 360.0)) < kNearTakenDegrees;
  });
}

}  // namespace tx::alignment
