/*
 * Checks the engine's transform arithmetic: parent and child composition, Euler conversion,
 * LookAt, Rotate, and the anchored rectangles of UI objects. The engine-based tests build a small
 * hierarchy, set local or world values and read the derived ones back without a Tick in between,
 * so a getter must reflect a setter at once.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "support/vector_expect.h"

namespace tx {
namespace {

constexpr float kEps = 1e-4f;

TEST(Transform, WorldSpaceThroughRotatedScaledParent) {
  Engine engine;
  auto* parent = engine.CreateObject("p");
  parent->transform().SetLocalPosition({1, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  auto* child = parent->CreateChild("c");
  child->transform().SetLocalPosition({0, 0, 1});
  // Yaw 90 degrees turns forward (z) into right (x).
  ExpectNear(child->transform().position(), {3, 0, 0}, kEps);
  // Seen from the parent this is (0, 4, 0); the yaw leaves y alone and the scale of 2 halves it to
  // a local y of 2.
  child->transform().SetPosition({1, 4, 0});
  ExpectNear(child->transform().localPosition(), {0, 2, 0}, kEps);
  ExpectNear(parent->transform().forward(), {1, 0, 0}, kEps);
}

TEST(Transform, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 90}, {45, 0, 0}};
  for (Vector3 e : cases) {
    const Vector3 back = Quaternion::Euler(e).EulerAngles();
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 0.1f);
    // Stricter than the angle between the rotations: the same numbers must come back, such as 270
    // and not -90.
    ExpectNear(back, e, 0.01f);
  }
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
  Engine engine;
  auto* cam = engine.CreateObject("cam");
  cam->transform().SetPosition({0, 5, -10});
  cam->transform().LookAt({0, 0, 0});
  ExpectNear(cam->transform().forward(), Vector3{0, -5, 10}.Normalized(), kEps);
  // Forward alone leaves the roll open; this rules out a camera that hangs upside down.
  EXPECT_GT(cam->transform().up().y, 0);
}

TEST(Transform, RotateAboutALocalAxis) {
  Engine engine;
  auto* shaft = engine.CreateObject("shaft");
  shaft->transform().SetLocalEulerAngles({0, 90, 0});
  shaft->transform().Rotate({0, 0, 1}, 90);  // about its own forward axis (world x)
  // Turning about its own forward axis leaves forward in place; only up moves, from world y to
  // world z.
  ExpectNear(shaft->transform().forward(), {1, 0, 0}, kEps);
  ExpectNear(shaft->transform().up(), {0, 0, 1}, kEps);
}

TEST(RectTransform, AnchorsPivotAndAnchoredPosition) {
  Engine engine;
  auto* canvas = engine.CreateObject("Canvas");
  canvas->transform().rect();
  canvas->transform().SetRootSize({1280, 720});
  // Half the root size, which puts the canvas's lower left corner at the world origin.
  canvas->transform().SetLocalPosition({640, 360, 0});
  auto* panel = canvas->CreateChild("Panel");
  ASSERT_TRUE(panel->transform().isRect()) << "children of UI objects are UI objects";
  // Top-left corner, 200 x 100, pivot at its own top left, 10 units in from the edges.
  panel->transform().SetAnchors({0, 1}, {0, 1});
  panel->transform().SetPivot({0, 1});
  panel->transform().SetSizeDelta({200, 100});
  panel->transform().SetAnchoredPosition({10, -10});
  // y grows upward: the top edge is 720 - 10 = 710, so the lower edge is 710 - 100 = 610.
  EXPECT_EQ(panel->transform().worldRect(), (Rect{10, 610, 200, 100}));

  auto* fill = panel->CreateChild("Fill");
  fill->transform().Stretch();
  EXPECT_EQ(fill->transform().worldRect(), (Rect{10, 610, 200, 100}));

  // Moving the local position moves the anchored position by the same amount.
  const Vector3 before = panel->transform().localPosition();
  panel->transform().SetLocalPosition(before + Vector3{990, 0, 0});
  EXPECT_EQ(panel->transform().anchoredPosition(), (Vector2{1000, -10}));

  // The canvas scales with the screen height: a larger screen, the same layout.
  canvas->transform().SetLocalScale({1.5f, 1.5f, 1});
  canvas->transform().SetLocalPosition({960, 540, 0});
  const Rect scaled = fill->transform().worldRect();
  // The left edge was moved to 1000 units, and 1000 * 1.5 = 1500.
  EXPECT_NEAR(scaled.x, 1500, 1e-3);
  EXPECT_NEAR(scaled.height, 150, 1e-3);
}

}  // namespace
}  // namespace tx
