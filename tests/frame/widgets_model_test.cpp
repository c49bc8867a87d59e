/*
 * Checks three widgets by their resulting state: which clients hold the screen dimmer on and where
 * it sits among its siblings, where the pen model stands and how its rubber shrinks, and how far
 * the shaft has turned. The dimmer behaves as a set of clients, on while one is left. The pen
 * takes effect at once in each call, while the shaft moves only as the engine advances.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frame/widgets/PenController.h"
#include "frame/widgets/ScreenDimmer.h"
#include "frame/widgets/ShaftRotationController.h"
#include "platform/Engine.h"
#include "support/vector_expect.h"

namespace tx {
namespace {

constexpr float kEps = 1e-4f;

class DimmerTest : public ::testing::Test {
 protected:
  DimmerTest() {
    SceneObject* root = engine.CreateObject("Canvas");
    dimmer = root->AddComponent<ScreenDimmer>();
    // Created before both clients, so the starting order is Dimmer, DrawerA, PopupB; the sibling
    // order test builds on that.
    dimmer->Dimmer = root->CreateChild("Dimmer");
    a = root->CreateChild("DrawerA");
    b = root->CreateChild("PopupB");
    engine.Tick(0.016);
  }
  Engine engine;
  ScreenDimmer* dimmer = nullptr;
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;
};

TEST_F(DimmerTest, StartsClearAndStaysOnWhileAClientIsLeft) {
  EXPECT_FALSE(dimmer->dimmed());
  dimmer->Dim(a);
  dimmer->Dim(b);
  dimmer->Clear(a);
  EXPECT_TRUE(dimmer->dimmed());
  dimmer->Clear(b);
  EXPECT_FALSE(dimmer->dimmed());
}

TEST_F(DimmerTest, AClientCountsOnceAndClearAllEndsEverything) {
  dimmer->Dim(a);
  dimmer->Dim(a);
  EXPECT_EQ(dimmer->clientList.size(), 1u);
  // One Clear undoes two Dims: clients form a set, not a counter.
  dimmer->Clear(a);
  EXPECT_FALSE(dimmer->dimmed());

  dimmer->Dim(a);
  dimmer->Dim(b);
  dimmer->ClearAll();
  EXPECT_FALSE(dimmer->dimmed());
  EXPECT_TRUE(dimmer->clientList.empty());
  dimmer->Clear(b);  // clearing an absent client keeps it off
  EXPECT_FALSE(dimmer->dimmed());
}

TEST_F(DimmerTest, ADestroyedClientNoLongerHoldsTheDimmer) {
  dimmer->Dim(a);
  dimmer->Dim(b);
  engine.Destroy(b);
  engine.Tick(0.016);
  // B is never cleared by name, so only its destruction can have taken it off the list.
  dimmer->Clear(a);
  EXPECT_FALSE(dimmer->dimmed());
}

// The dimmer goes directly below the topmost of its clients, so a popup (B) over the open
// drawer (A) dims the drawer too; it returns below the drawer when the popup goes.
TEST_F(DimmerTest, LiesDirectlyBelowTheTopmostClient) {
  SceneObject* root = a->parent();
  const auto order = [root] {
    std::string names;
    // Later siblings lie above earlier ones, so the string reads from bottom to top.
    for (const auto& child : root->children()) names += child->name() + " ";
    return names;
  };
  dimmer->Dim(a);
  EXPECT_EQ(order(), "Dimmer DrawerA PopupB ");
  dimmer->Dim(b);
  EXPECT_EQ(order(), "DrawerA Dimmer PopupB ");
  dimmer->Clear(b);
  EXPECT_EQ(order(), "Dimmer DrawerA PopupB ");
  EXPECT_TRUE(dimmer->dimmed());
}

TEST(PenController, PositionsFollowTheMachineModel) {
  using P = PenController::PenPositions;
  const struct {
    P position;
    Vector3 local;
    Vector3 euler;
  } cases[] = {
      {P::CPL_M_VERT, {2.2f, 12.05f, 0},     {0, 20, 0}},
      {P::CPL_M_HOR,  {1.3f, 6, 0},          {0, 0, 90}},
      {P::CPL_S_VERT, {-2.2f, 12.05f, 0},    {0, 20, 0}},
      {P::CPL_S_HOR,  {-1.3f, 6, 0},         {0, 0, -90}},
      {P::SHAFT_M,    {4, 9.8f, 0},          {0, 20, 0}},
      {P::SHAFT_S,    {-4, 9.8f, 0},         {0, 20, 0}},
      {P::BEARING_M,  {7.6f, 9.8f, 0},       {0, 20, 0}},
      {P::BEARING_S,  {-7.6f, 9.8f, 0},      {0, 20, 0}},
      {P::F1,         {11.8f, 2.5f, -5.7f},  {0, 20, 0}},
      {P::F2,         {22.2f, 2.5f, -5.7f},  {0, 20, 0}},
      {P::F3,         {22.2f, 2.5f, 5.7f},   {0, 20, 0}},
      {P::F4,         {11.8f, 2.5f, 5.7f},   {0, 20, 0}},
  };
  Engine engine;
  SceneObject* machine = engine.CreateObject("Machine");
  // The offset keeps local and world positions apart: at F4, local x 11.8 becomes world x 111.8.
  machine->transform().SetLocalPosition({100, 0, 0});
  auto* pen = machine->CreateChild("Pen")->AddComponent<PenController>();
  for (const auto& c : cases) {
    pen->SetPosition(c.position);
    ExpectNear(pen->transform().localPosition(), c.local, kEps);
    const Quaternion expected = Quaternion::Euler(c.euler);
    // Compared by angle, since a quaternion and its negative describe the same rotation.
    EXPECT_LT(Quaternion::Angle(pen->transform().localRotation(), expected), 0.01f);
  }
  pen->SetPosition(static_cast<P>(12));  // outside the table: stays
  ExpectNear(pen->transform().localPosition(), {11.8f, 2.5f, 5.7f}, kEps);
  ExpectNear(pen->transform().position(), {111.8f, 2.5f, 5.7f}, kEps);
}

TEST(PenController, CompressionShortensTheRubberAndMovesItByTheChange) {
  Engine engine;
  SceneObject* pen = engine.CreateObject("Pen");
  auto* controller = pen->AddComponent<PenController>();
  SceneObject* rubber = pen->CreateChild("Rubber");
  rubber->transform().SetLocalPosition({0, -1, 0});
  controller->penRubber = &rubber->transform();
  controller->rubberHeight = 2;

  controller->Compression(0.25f);
  EXPECT_FLOAT_EQ(controller->Compression(), 0.25f);
  ExpectNear(rubber->transform().localScale(), {1, 0.75f, 1}, kEps);
  // The lost height, 2 × 0.25 = 0.5, comes off y: -1 becomes -1.5. Going back to 0 adds the same
  // 0.5, so repeated calls must not let the rubber drift.
  ExpectNear(rubber->transform().localPosition(), {0, -1.5f, 0}, kEps);  // height 2 → 1.5
  controller->Compression(0);
  ExpectNear(rubber->transform().localScale(), {1, 1, 1}, kEps);
  ExpectNear(rubber->transform().localPosition(), {0, -1, 0}, kEps);
}

TEST(ShaftRotationController, TurnsAtSixDegreesPerSecondPerRpm) {
  Engine engine;
  SceneObject* shaft = engine.CreateObject("Shaft");
  auto* rotation = shaft->AddComponent<ShaftRotationController>();
  engine.Advance(1.5, 0.05);
  // 90 degrees in 1.5 s is 60 a second, which at 6 per rpm means a default speed of 10.
  EXPECT_NEAR(rotation->shaftRotation, 90, 1e-3);
  EXPECT_LT(Quaternion::Angle(shaft->transform().rotation(), Quaternion::Euler({90, 0, 0})), 0.05f);
  rotation->SetEnabled(false);
  engine.Advance(1.0, 0.05);
  // A disabled component adds nothing, so the angle is still 90 when the faster run starts.
  EXPECT_NEAR(rotation->shaftRotation, 90, 1e-3);
  rotation->speed = 600;  // 3600 degrees a second wraps at 3600
  rotation->SetEnabled(true);
  engine.Advance(1.0, 0.05);
  // 90 + 3600 = 3690, less 3600 is 90 again. Small errors in each step weigh more at this speed,
  // so the tolerance is wider.
  EXPECT_NEAR(rotation->shaftRotation, 90, 0.5);
}

}  // namespace
}  // namespace tx
