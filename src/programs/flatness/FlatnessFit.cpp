#include "programs/flatness/FlatnessFit.h"

#include <algorithm>
#include <cmath>

namespace tx::flatness {
namespace {

// Below this spread of places (grid steps squared) the points do not span that direction.
constexpr double kDegenerate = 1e-9;

}  // namespace

std::optional<PlaneFit> FitPlane(const std::vector<SurfacePoint>& points) {
  if (points.empty()) return std::nullopt;
  const double n = static_cast<double>(points.size());
  double mc = 0, mr = 0, mh = 0;
  for (const SurfacePoint& p : points) mc += p.column, mr += p.row, mh += p.height;
  mc /= n, mr /= n, mh /= n;
  // Centred sums of the normal equations.
  double cc = 0, rr = 0, cr = 0, ch = 0, rh = 0;
  for (const SurfacePoint& p : points) {
    const double c = p.column - mc, r = p.row - mr, h = p.height - mh;
    cc += c * c, rr += r * r, cr += c * r, ch += c * h, rh += r * h;
  }
  PlaneFit fit;
  const double det = cc * rr - cr * cr;
  if (det > kDegenerate * std::max(1.0, cc * rr)) {
    fit.tiltColumns = (ch * rr - rh * cr) / det;
    fit.tiltRows = (rh * cc - ch * cr) / det;
  } else if (cc + rr > kDegenerate) {
    // A line of points: the plane rises along the line as they do, and is level across it.
    const double length = std::sqrt(cc + rr);
    const double towardColumns = std::sqrt(cc) / length, towardRows = (cr < 0 ? -1 : 1) * std::sqrt(rr) / length;
    const double slope = (towardColumns * ch + towardRows * rh) / (cc + rr);
    fit.tiltColumns = slope * towardColumns;
    fit.tiltRows = slope * towardRows;
  }
  fit.offset = mh - fit.tiltColumns * mc - fit.tiltRows * mr;
  for (const SurfacePoint& p : points) fit.residuals.push_back(p.height - fit.HeightAt(p.column, p.row));
  const auto [low, high] = std::minmax_element(fit.residuals.begin(), fit.residuals.end());
  fit.flatness = *high - *low;
  return fit;
}

}  // namespace tx::flatness
