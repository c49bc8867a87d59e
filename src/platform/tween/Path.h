#pragma once
// A smooth path through anchor points (a centripetal Catmull-Rom spline, which passes
// through every anchor without loops or cusps). Positions are addressed by the fraction
// of the path's length: 0 is the first anchor, 1 the last, 0.5 halfway along the curve.
#include <vector>

#include "platform/Math.h"

namespace tx {

class Path {
 public:
  Path() = default;
  explicit Path(std::vector<Vector3> anchors);

  const std::vector<Vector3>& anchors() const { return anchors_; }
  float length() const { return samples_.empty() ? 0 : samples_.back().distance; }
  // The point at a fraction of the length, limited to 0..1. An empty path gives the origin.
  Vector3 PointAt(float fraction) const;

 private:
  struct Sample {
    float distance;  // along the path from its start
    int segment;
    float t;  // spline parameter within the segment
  };

  Vector3 Evaluate(int segment, float t) const;

  std::vector<Vector3> anchors_;
  std::vector<Sample> samples_;
};

}  // namespace tx
