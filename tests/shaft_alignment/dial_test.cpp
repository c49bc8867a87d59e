// The measuring screen's dial: where angles sit on it, which dots the taken arc covers, and
// which angles count as taken.
#include <gtest/gtest.h>

#include <vector>

#include "programs/shaft_alignment/AlignmentDial.h"

namespace tx::alignment {
namespace {

TEST(AlignmentDial, AnAngleWithinTenDegreesOfATakenOneIsTaken) {
  struct Case {
    std::vector<double> taken;
    double at;
    bool near;
  };
  const Case cases[] = {
      {{}, 0, false},          {{0}, 0, true},           {{0}, 9.9, true},       {{0}, -9.9, true},
      {{0}, 10.1, false},      {{0}, -10.1, false},      {{0}, 355, true},       {{0}, 349.8, false},
      {{355}, 4, true},        {{-90}, 275, true},       {{720}, 1, true},       {{0, 90}, 85, true},
      {{0, 90}, 45, false},    {{0, 90, 180}, 189, true}, {{0, 90, 180}, 191, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at << " against " << c.taken.size() << " taken");
    EXPECT_EQ(AlignmentDial::NearTaken(c.taken, c.at), c.near);
  }
}

TEST(AlignmentDial, DotsOnTheArcTheAnglesSpanAreCovered) {
  // Eight dots, one every 45° from 12 o'clock.
  struct Case {
    std::vector<double> angles;
    std::vector<bool> covered;
  };
  const Case cases[] = {
      {{}, {false, false, false, false, false, false, false, false}},
      {{90}, {false, false, false, false, false, false, false, false}},
      {{10, 80}, {false, true, false, false, false, false, false, false}},
      {{-100, 5, 100}, {true, true, true, false, false, false, true, true}},
      {{320, 40}, {true, false, false, false, false, false, false, false}},  // across 0°
      {{10, 100, 190}, {false, true, true, true, true, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.angles.size() << " angles");
    EXPECT_EQ(AlignmentDial::CoveredDots(c.angles, 8), c.covered);
  }
}

TEST(AlignmentDial, TwelveOClockIsUpAndThreeOClockRight) {
  const struct {
    double degrees;
    float x, y;
  } cases[] = {{0, 0, 160}, {90, 160, 0}, {180, 0, -160}, {-90, -160, 0}, {450, 160, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    const Vector2 p = AlignmentDial::PointAt(c.degrees, 160);
    EXPECT_NEAR(p.x, c.x, 1e-4);
    EXPECT_NEAR(p.y, c.y, 1e-4);
  }
}

}  // namespace
}  // namespace tx::alignment
