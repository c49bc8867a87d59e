// The flatness of a surface is the spread of its points about their least-squares plane:
// a flat surface reads 0 however it is tilted, a bump reads its height, a saddle what the
// best plane leaves of it. Checked against a fit written out here from its normal equations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "programs/flatness/FlatnessFit.h"

namespace tx::flatness {
namespace {

// The plane a + b·column + c·row that the test's own normal equations give (Cramer's rule
// on the 3×3 sums), and the spread of the points about it.
double ReferenceFlatness(const std::vector<SurfacePoint>& points) {
  double n = 0, c = 0, r = 0, cc = 0, rr = 0, cr = 0, h = 0, ch = 0, rh = 0;
  for (const SurfacePoint& p : points) {
    n += 1, c += p.column, r += p.row, cc += p.column * p.column, rr += p.row * p.row, cr += p.column * p.row;
    h += p.height, ch += p.column * p.height, rh += p.row * p.height;
  }
  const auto det3 = [](double a, double b, double c2, double d, double e, double f, double g, double hh, double i) {
    return a * (e * i - f * hh) - b * (d * i - f * g) + c2 * (d * hh - e * g);
  };
  const double d = det3(n, c, r, c, cc, cr, r, cr, rr);
  const double a = det3(h, c, r, ch, cc, cr, rh, cr, rr) / d;
  const double b = det3(n, h, r, c, ch, cr, r, rh, rr) / d;
  const double k = det3(n, c, h, c, cc, ch, r, cr, rh) / d;
  double low = INFINITY, high = -INFINITY;
  for (const SurfacePoint& p : points) {
    const double residual = p.height - (a + b * p.column + k * p.row);
    low = std::min(low, residual), high = std::max(high, residual);
  }
  return high - low;
}

std::vector<SurfacePoint> Grid(int side, const std::function<double(double, double)>& height) {
  std::vector<SurfacePoint> points;
  for (int row = 0; row < side; ++row)
    for (int column = 0; column < side; ++column) points.push_back({double(column), double(row), height(column, row)});
  return points;
}

TEST(PlaneFitTest, FlatnessIsTheSpreadAboutTheFittedPlane) {
  const auto tilt = [](double c, double r) { return 0.2 + 0.030 * c - 0.020 * r; };  // 0.150 raw spread on 4 × 4
  const struct {
    const char* surface;
    std::vector<SurfacePoint> points;
    double flatness;  // NaN: only against the reference
    double tiltColumns, tiltRows;
  } cases[] = {
      {"tilted plane", Grid(4, tilt), 0.0, 0.030, -0.020},
      {"level plane", Grid(3, [](double, double) { return 0.5; }), 0.0, 0, 0},
      {"tilted plane with a 0.05 bump at B2", Grid(4, [&](double c, double r) { return tilt(c, r) + (c == 1 && r == 1 ? 0.05 : 0); }),
       NAN, NAN, NAN},
      {"saddle", Grid(5, [](double c, double r) { return 0.01 * (c - 2) * (r - 2); }), 0.08, 0, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.surface);
    const auto fit = FitPlane(k.points);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->flatness, ReferenceFlatness(k.points), 1e-12);
    if (!std::isnan(k.flatness)) EXPECT_NEAR(fit->flatness, k.flatness, 1e-12);
    if (!std::isnan(k.tiltColumns)) EXPECT_NEAR(fit->tiltColumns, k.tiltColumns, 1e-12);
    if (!std::isnan(k.tiltRows)) EXPECT_NEAR(fit->tiltRows, k.tiltRows, 1e-12);
    ASSERT_EQ(fit->residuals.size(), k.points.size());
  }
  // The bump stands out by about its height: the plane leans a little towards it.
  const auto bump = FitPlane(Grid(4, [&](double c, double r) { return tilt(c, r) + (c == 1 && r == 1 ? 0.05 : 0); }));
  EXPECT_NEAR(bump->flatness, 0.05, 0.005);
  EXPECT_GT(bump->residuals[5], 0.04);  // B2 is the highest above the plane
}

TEST(PlaneFitTest, PointsOnALineOrInOnePlaceAreFlatWhenTheyRiseEvenly) {
  const struct {
    const char* points;
    std::vector<SurfacePoint> given;
    double flatness;
  } cases[] = {
      {"one point", {{1, 1, 0.3}}, 0},
      {"a row rising evenly", {{0, 0, 0.1}, {1, 0, 0.2}, {2, 0, 0.3}}, 0},
      {"a column with a bump", {{0, 0, 0.1}, {0, 1, 0.2}, {0, 2, 0.1}}, 0.1 * 2 / 3 + 0.1 / 3},
      {"a diagonal rising evenly", {{0, 0, 0.0}, {1, 1, 0.1}, {2, 2, 0.2}}, 0},
      {"an anti-diagonal rising evenly", {{0, 2, 0.0}, {1, 1, 0.1}, {2, 0, 0.2}}, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.points);
    const auto fit = FitPlane(k.given);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->flatness, k.flatness, 1e-12);
  }
  EXPECT_FALSE(FitPlane({}));
}

}  // namespace
}  // namespace tx::flatness
