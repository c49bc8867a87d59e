/*
 * Checks tweens, paths and easing by running an engine in steps of a 60th of a second and looking
 * at positions and rotations in between. Tweens advance as the engine ticks, and OnComplete
 * callbacks raise the fixture's completed counter, which shows whether a callback ran and how
 * often. Several tests run one frame beyond the duration, so that rounding in the summed steps
 * cannot leave a tween unfinished.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/tween/Path.h"
#include "platform/tween/SplinePath.h"
#include "platform/tween/Tween.h"
#include "support/vector_expect.h"

namespace tx {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { object = engine.CreateObject("Drawer"); }
  Transform& t() { return object->transform(); }
  Engine engine;
  SceneObject* object;
  int completed = 0;
};

TEST_F(TweenTest, MoveIsLinearEndsExactlyAndCallsBackOnce) {
  t().SetPosition({0, 2, 3});
  auto tween = Tween::Move(t(), {990, 2, 3}, 0.5).OnComplete([this] { ++completed; });
  engine.Advance(0.25, kFrame);
  ExpectNear(t().position(), {495, 2, 3}, 0.1f);
  EXPECT_TRUE(tween.active());
  // The 0.5 s are 30 frames: 15 have run, 14 run here, and the single tick below is the 30th,
  // which must finish the move.
  engine.Advance(0.25 - kFrame, kFrame);
  EXPECT_EQ(completed, 0);
  engine.Tick(kFrame);  // 0.5 s after the start
  EXPECT_EQ(completed, 1);
  ExpectNear(t().position(), {990, 2, 3});
  EXPECT_FALSE(tween.active());
  engine.Advance(1, kFrame);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ScaledTimeAndIgnoringTheScale) {
  engine.time().SetTimeScale(0.5);
  Tween::MoveLocal(t(), {10, 0, 0}, 1).OnComplete([this] { ++completed; });
  auto realtime = Tween::MoveAxis(engine.CreateObject("Other")->transform(), Axis::X, 10, 1).SetIgnoreTimeScale(true);
  // At half speed one second moves the scaled tween on by 0.5 s, so x = 5 of 10, while the tween
  // that ignores the scale uses the whole second and finishes.
  engine.Advance(1, kFrame);
  EXPECT_NEAR(t().localPosition().x, 5, 0.05f);
  EXPECT_FALSE(realtime.active());
  engine.time().SetTimeScale(0);  // paused: no progress
  engine.Advance(1, kFrame);
  EXPECT_NEAR(t().localPosition().x, 5, 0.05f);
  engine.time().SetTimeScale(1);
  engine.Advance(0.5 + kFrame, kFrame);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(t().localPosition().x, 10);
}

TEST_F(TweenTest, KilledOrTargetlessTweensStopWithoutCallingBack) {
  auto tween = Tween::Move(t(), {10, 0, 0}, 1).OnComplete([this] { ++completed; });
  engine.Advance(0.5, kFrame);
  tween.Kill();
  const float x = t().position().x;
  engine.Advance(1, kFrame);
  EXPECT_EQ(t().position().x, x);
  EXPECT_FALSE(tween.active());

  auto orphan = Tween::Move(t(), {0, 0, 0}, 1).OnComplete([this] { ++completed; });
  engine.Destroy(object);
  engine.Advance(2, kFrame);
  EXPECT_FALSE(orphan.active());
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, MoveAxisKeepsTheOtherAxesAndRotateTurnsAboutTheLocalAxis) {
  t().SetLocalPosition({1, 2, 3});
  Tween::MoveAxis(t(), Axis::X, -4, 0.1);
  // Something else moves y meanwhile; the tween owns only x.
  t().SetLocalPosition({1, 7, 3});
  engine.Advance(0.2, kFrame);
  ExpectNear(t().localPosition(), {-4, 7, 3});

  SceneObject* shaft = engine.CreateObject("Shaft");
  shaft->transform().SetLocalEulerAngles({0, 90, 0});  // its own x axis points along world -z
  Tween::Rotate(shaft->transform(), {1, 0, 0}, 90, 1).OnComplete([this] { ++completed; });
  engine.Advance(1 + kFrame, kFrame);
  EXPECT_EQ(completed, 1);
  // Multiplying on the right turns about the shaft's own x axis; the other order would turn about
  // its parent's.
  const Quaternion want = Quaternion::Euler({0, 90, 0}) * Quaternion::AngleAxis(90, {1, 0, 0});
  EXPECT_LT(Quaternion::Angle(shaft->transform().localRotation(), want), 0.05f);
  // Relative to where it was: a second tween adds another quarter turn.
  Tween::Rotate(shaft->transform(), {1, 0, 0}, 90, 0.5);
  engine.Advance(0.5 + kFrame, kFrame);
  EXPECT_LT(Quaternion::Angle(shaft->transform().localRotation(), want * Quaternion::AngleAxis(90, {1, 0, 0})), 0.05f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextFrame) {
  // The callback is attached after Move returns, so a tween that finished inside Move would miss
  // it; even a duration of 0 therefore waits for a tick.
  Tween::Move(t(), {3, 0, 0}, 0).OnComplete([this] { ++completed; });
  EXPECT_EQ(completed, 0);
  engine.Tick(kFrame);
  EXPECT_EQ(completed, 1);
  ExpectNear(t().position(), {3, 0, 0});
}

TEST(Path, PassesThroughItsAnchorsAndSpreadsByLength) {
  // An L of two legs, 10 and 30 long: a quarter of the length is the corner.
  const Path straight({{0, 0, 0}, {10, 0, 0}, {10, 30, 0}});
  ExpectNear(straight.PointAt(0), {0, 0, 0});
  ExpectNear(straight.PointAt(1), {10, 30, 0});
  ExpectNear(straight.PointAt(-1), {0, 0, 0});
  ExpectNear(straight.PointAt(2), {10, 30, 0});
  EXPECT_GT(straight.length(), 40);  // the curve rounds the corner outward a little
  EXPECT_LT(straight.length(), 43);
  // Even spacing: equal steps of fraction cover equal lengths along the curve.
  const int steps = 40;
  float minStep = 1e9f, maxStep = 0;
  for (int i = 0; i < steps; ++i) {
    // The straight distance between neighbouring points, about 1 unit for a 40th of a curve
    // slightly over 40 long. The shortest must be within 5 % of the longest.
    const float d = Vector3::Distance(straight.PointAt(float(i) / steps), straight.PointAt(float(i + 1) / steps));
    minStep = std::min(minStep, d);
    maxStep = std::max(maxStep, d);
  }
  EXPECT_LT(maxStep - minStep, 0.05f * maxStep);

  const Path collinear({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
  // The legs are 1 and 3 long, so the middle anchor lies at 1 / 4 of the length, not at half, and
  // 0.625 * 4 = 2.5.
  ExpectNear(collinear.PointAt(0.25f), {1, 0, 0}, 0.01f);
  ExpectNear(collinear.PointAt(0.625f), {2.5f, 0, 0}, 0.01f);

  // A single anchor is the answer even for a fraction between the ends, and a path without anchors
  // gives the origin.
  ExpectNear(Path({{1, 2, 3}}).PointAt(0.7f), {1, 2, 3});
  ExpectNear(Path().PointAt(0.5f), {0, 0, 0});
  // Repeated anchors do not break the curve.
  ExpectNear(Path({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}).PointAt(1), {2, 0, 0});
}

TEST_F(TweenTest, MoveAlongAScenePathBetweenFractionsEitherWay) {
  SceneObject* pathObject = engine.CreateObject("CameraSpline");
  pathObject->transform().SetPosition({0, 5, 0});
  auto* path = pathObject->AddComponent<SplinePath>(std::vector<Vector3>{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  ExpectNear(path->AnchorWorldPosition(2), {20, 5, 0});
  // Backwards from 90 % to 10 %.
  Tween::MoveAlongPath(t(), *path, 0.9f, 0.1f, 1).OnComplete([this] { ++completed; });
  // The tween places its target as soon as it is created: no tick has run yet, and 0.9 * 20 = 18.
  // Halfway the fraction is 0.5, so x = 10, and the end is 0.1 * 20 = 2.
  ExpectNear(t().position(), {18, 5, 0}, 0.05f);
  engine.Advance(0.5, kFrame);
  ExpectNear(t().position(), {10, 5, 0}, 0.05f);
  engine.Advance(0.5 + kFrame, kFrame);
  ExpectNear(t().position(), {2, 5, 0}, 0.05f);
  EXPECT_EQ(completed, 1);
}

TEST(Tween, Easing) {
  EXPECT_FLOAT_EQ(Tween::Evaluate(Ease::Linear, 0.3f), 0.3f);
  EXPECT_NEAR(Tween::Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6);
  // The start is slow: (1 - cos(0.1 * pi)) / 2 is about 0.024.
  EXPECT_LT(Tween::Evaluate(Ease::InOutSine, 0.1f), 0.1f);
  EXPECT_FLOAT_EQ(Tween::Evaluate(Ease::InOutSine, 1.0f), 1.0f);
}

}  // namespace
}  // namespace tx
