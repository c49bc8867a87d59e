#pragma once
// The flatness of a measured surface: the least-squares plane through the points, each
// point's residual from it, and the spread of the residuals (max - min), so that a surface
// that is flat but tilted reads 0 and a bump reads its height. The plane's tilt is given
// along the columns and along the rows, in mm per grid step.
#include <optional>
#include <vector>

namespace tx::flatness {

struct SurfacePoint {
  double column = 0;  // the point's place in the grid, in grid steps
  double row = 0;
  double height = 0;  // mm
};

struct PlaneFit {
  double offset = 0;       // the plane's height at column 0, row 0
  double tiltColumns = 0;  // mm per grid step along the columns (A, B, C…)
  double tiltRows = 0;     // mm per grid step along the rows (1, 2, 3…)
  std::vector<double> residuals;  // of each point given, in order: its height above the plane
  double flatness = 0;            // max - min of the residuals

  [[nodiscard]] double HeightAt(double column, double row) const { return offset + tiltColumns * column + tiltRows * row; }
};

// Nothing without a point. Points that span only a line (or one place) get the plane that
// is level across it; a single point is flat.
[[nodiscard]] std::optional<PlaneFit> FitPlane(const std::vector<SurfacePoint>& points);

}  // namespace tx::flatness
