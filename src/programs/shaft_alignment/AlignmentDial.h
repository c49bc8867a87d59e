#pragma once
// The measuring screen's dial as geometry, free of any scene: where an angle of rotation sits
// on the dial's circle, which of its dots the taken positions' arc covers, and whether an
// angle falls on a position already taken. Angles in degrees, 0 at 12 o'clock, clockwise.
#include <cstddef>
#include <vector>

#include "platform/Math.h"

namespace tx::alignment {

class AlignmentDial {
 public:
  // A new position closer than this to a taken one adds nothing to the fit.
  static constexpr double kNearTakenDegrees = 10;

  // The point at `degrees` on a circle of `radius` around the dial's centre, y up.
  [[nodiscard]] static Vector2 PointAt(double degrees, float radius);
  // For each of `dots` dots spread evenly from 12 o'clock, whether it lies on the arc the
  // angles cover: the circle less its largest gap. None covered for fewer than two angles.
  [[nodiscard]] static std::vector<bool> CoveredDots(const std::vector<double>& angles, std::size_t dots);
  // Whether `degrees` lies within kNearTakenDegrees of any taken angle, across 0°.
  [[nodiscard]] static bool NearTaken(const std::vector<double>& taken, double degrees);
};

}  // namespace tx::alignment
