// When a position may be taken: both units at rest for the whole window, enough readings
// there (a missing one is a missing sample, not motion), angles averaged across ±180°.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "programs/shaft_alignment/SteadyPosition.h"

namespace tx::alignment {
namespace {

// Stands for a missing reading. NaN compares unequal even to itself, so a row holding it can only
// be judged by the steady flag and the mean, not by looking for the value again.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Case {
  const char* what;
  std::vector<double> anglesS;  // one reading every 0.1 s
  bool twoAxis;
  bool nanX;
  bool steady;
  // Compared only when steady is true, so the 0 in the refused rows is never checked.
  double meanS;
};

TEST(SteadyPositionTest, RestTurningMissingAndWrap) {
  const std::vector<Case> cases = {
      {"at rest", std::vector<double>(11, 90.0), false, false, true, 90},
      {"creeping past the limit", {0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.55}, false, false, false, 0},
      {"across ±180°", {179.9, -179.9, 179.9, -179.9, 179.9, -179.9, 179.9, -179.9, 179.9, -179.9, 179.9}, false,
       false, true, 179.9909},
      {"too short a window", {10, 10, 10, 10}, false, false, false, 0},
      {"two-axis without X", std::vector<double>(11, 45.0), true, true, false, 0},
      {"two-axis with X", std::vector<double>(11, 45.0), true, false, true, 45},
      {"a reading or two missing at rest", {90, 90, 90, kNaN, 90, 90, 90, kNaN, 90, 90, 90}, false, false, true, 90},
      {"readings only at the window's end", {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, 90, 90, 90}, false,
       false, false, 0},
      {"missing readings do not hide a turn", {0, 0, kNaN, 0.2, kNaN, 0.4, 0.5, kNaN, 0.6, 0.7, 0.8}, false, false,
       false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SteadyPosition steady(c.twoAxis);
    // Readings are 0.1 s apart, so eleven span 1.0 s and the four of the short row only 0.3 s.
    // Both units get the same angle, so a NaN is missing from both at once.
    for (std::size_t i = 0; i < c.anglesS.size(); ++i) {
      const UnitReading s{c.anglesS[i], 0.3, c.nanX ? std::nan("") : 0.1};
      steady.Add(0.1 * static_cast<double>(i), {s, {c.anglesS[i], -0.2, 0.2}});
    }
    const auto p = steady.Steady();
    ASSERT_EQ(p.has_value(), c.steady);
    if (p) {
      // The remainder folds the difference into ±180°, so a mean given as -180.0091 would match
      // 179.9909. That mean comes from six readings at 179.9 and five at -179.9, which lie on
      // average 0.0091° short of 180°.
      EXPECT_NEAR(std::remainder(p->s.angle - c.meanS, 360.0), 0, 1e-3);
      EXPECT_NEAR(p->s.y, 0.3, 1e-12);
    }
  }
}

TEST(SteadyPositionTest, OldReadingsLeaveTheWindow) {
  SteadyPosition steady(false);
  for (int i = 0; i <= 10; ++i) steady.Add(0.1 * i, {{30.0 * i, 0, 0}, {30.0 * i, 0, 0}});  // turning
  EXPECT_FALSE(steady.Steady());
  // The last turning reading, at 1.0 s, already stands at 300° but has y 0. If it stayed in the
  // window, the mean of m.y would fall below 0.2.
  for (int i = 11; i <= 22; ++i) steady.Add(0.1 * i, {{300, 0.1, 0}, {300, 0.2, 0}});  // stopped
  ASSERT_TRUE(steady.Steady());
  EXPECT_NEAR(steady.Steady()->m.y, 0.2, 1e-12);
  steady.Clear();
  EXPECT_FALSE(steady.Latest());
}

}  // namespace
}  // namespace tx::alignment
