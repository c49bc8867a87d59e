// The three-point demo: its walk through the views (screens end on their button, turns of
// the model's units when done, the last view leaves the program), the shaft easing towards
// the sensor angle, and one run in the real main scene with two simulated TD units on a
// turning shaft.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/app_fixture.h"
#include "frame/AppView.h"
#include "frame/ShaftRotation.h"
#include "platform/Engine.h"
#include "programs/three_point/ThreePointDemo.h"
#include "platform/ui/Button.h"
#include "sim/SimulatorConfig.h"
#include "sim/devices/MachineModel.h"

namespace tx::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Degrees of a rotation about +x (negative for a turn the other way).
float DegreesAboutX(Quaternion q) { return 2 * std::atan2(q.x, q.w) / 0.017453292f; }

// The demo state on its own: a screen, a quarter turn of 1 s, a screen.
class ThreePointDemoTest : public ::testing::Test {
 protected:
  ThreePointDemoTest() {
    SceneObject* s = engine.CreateObject("ThreePointDemo");
    demo = s->AddComponent<ThreePointDemo>();
    demo->RotatingShaft = &engine.CreateObject("Shaft")->transform();
    demo->GhostUnits = &engine.CreateObject("Units")->transform();
    s->CreateChild("At9")->AddComponent<AppView>();
    turn = s->CreateChild("To12")->AddComponent<ShaftRotation>();
    turn->targetRotation = 90;
    s->CreateChild("At12")->AddComponent<AppView>();
    demo->NumberViews();
    // As the state controller does: the state is left at once.
    demo->OnFinished.Add([this](int next) {
      finishedWith.push_back(next);
      demo->Exit();
    });
    camera = &engine.CreateObject("Camera")->transform();
    engine.Tick(kFrame);
  }
  void Enter() { demo->Enter(camera, camera, nullptr, nullptr, 0); }
  int CurrentViewId() const { return demo->CurrentView ? demo->CurrentView->id : -1; }

  Engine engine;
  ThreePointDemo* demo = nullptr;
  ShaftRotation* turn = nullptr;
  Transform* camera = nullptr;
  std::vector<int> finishedWith;
};

TEST_F(ThreePointDemoTest, WalksThroughItsViewsAndLeavesAfterTheLast) {
  enum Action { kPress, kWaitOneSecond };
  const struct {
    Action action;
    int view;           // current view afterwards
    float unitsDegrees;  // where the units stand
    std::size_t finishes;
  } steps[] = {
      {kWaitOneSecond, 0, 0, 0},  // a screen waits for its button
      {kPress, 1, 0, 0},          // the turn starts
      {kWaitOneSecond, 2, 90, 0},  // and ends by itself on the next screen
      {kWaitOneSecond, 2, 90, 0},
      {kPress, 2, 90, 1},  // the last view leaves the program
  };
  Enter();
  EXPECT_EQ(turn->shaft, demo->GhostUnits);
  EXPECT_TRUE(demo->GhostUnits->sceneObject().activeSelf());
  int row = 0;
  for (const auto& step : steps) {
    if (step.action == kPress) demo->OnButtonClicked();
    else engine.Advance(1.05);
    EXPECT_EQ(CurrentViewId(), step.view) << "step " << row;
    EXPECT_NEAR(DegreesAboutX(demo->GhostUnits->localRotation()), step.unitsDegrees, 0.5f) << "step " << row;
    EXPECT_EQ(finishedWith.size(), step.finishes) << "step " << row;
    ++row;
  }
  EXPECT_EQ(finishedWith, std::vector<int>{0});
}

TEST_F(ThreePointDemoTest, LeftDuringATurnItChoosesNoFurtherViewAndStartsAfreshNextTime) {
  Enter();
  demo->OnButtonClicked();
  engine.Advance(0.5);
  demo->Finish(0);  // the back button, half way through the turn
  EXPECT_EQ(finishedWith, std::vector<int>{0});
  EXPECT_FALSE(demo->GhostUnits->sceneObject().activeSelf());
  engine.Advance(1.0);
  EXPECT_EQ(CurrentViewId(), 1);  // the turn ended unheard
  Enter();
  EXPECT_EQ(CurrentViewId(), 0);
  EXPECT_NEAR(DegreesAboutX(demo->GhostUnits->localRotation()), 0, 0.01f);
}

TEST_F(ThreePointDemoTest, TheShaftEasesTowardsTheSensorAngle) {
  const struct {
    float from, angle;
    double frame;
    bool entered;
    float to;
  } cases[] = {
      {0, 6, kFrame, true, 0.1f},    // 1/60 of the remaining turn at 60 frames a second
      {30, 36, kFrame, true, 30.1f},
      {6, kNaN, kFrame, true, 5.9f},  // no angle yet: towards 0
      {0, 6, 0.5, true, 3},
      {0, 40, 1.0, true, 40},  // a long frame lands on the angle
      {0, 6, kFrame, false, 0},  // not while the demo is not running
  };
  for (const auto& c : cases) {
    if (c.entered) Enter();
    demo->RotatingShaft->SetRotation(Quaternion::AngleAxis(c.from, {1, 0, 0}));
    demo->shaftRotationAngle = c.angle;
    engine.Tick(c.frame);
    EXPECT_NEAR(DegreesAboutX(demo->RotatingShaft->rotation()), c.to, 0.01f) << c.from << " to " << c.angle;
    if (std::isnan(c.angle) && c.entered) EXPECT_EQ(demo->shaftRotationAngle, 0);
    if (c.entered) demo->Exit();
  }
}

// In the app: the simulator's two-axis TD units on the coupling of a shaft turning at 30
// degrees a second.
class ThreePointDemoAppTest : public FirstProgramTest {};

TEST_F(ThreePointDemoAppTest, TheModelFollowsTheSecondUnitWhileTheUnitsAreWalkedRound) {
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "QK-S7-30001;QK-M7-30002");
  Start(SimulatorConfig::Default());
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(2));
  ui.Wait(2.5);
  EXPECT_TRUE(engine.Find("Canvas/MainMenu/Programs/ThreePointDemo")->GetComponent<Button>()->interactable());
  engine.services().Get<sim::MachineModel>()->TurnShaft(30, engine.time().unscaledTime());
  Press("Canvas/MainMenu/Programs/ThreePointDemo");
  ui.Wait(2);
  auto* demo = engine.FindObjectOfType<ThreePointDemo>();
  ASSERT_TRUE(demo && demo->Enabled);
  EXPECT_TRUE(Visible("Canvas/ThreePointAt9/Footer/NextButton"));

  // The shaft model trails the turning unit (by about a second's turn), and catches up
  // with it once the shaft stands still.
  const auto behind = [demo] {
    return std::remainder(demo->shaftRotationAngle - DegreesAboutX(demo->RotatingShaft->rotation()), 360.0f);
  };
  EXPECT_FALSE(std::isnan(demo->shaftRotationAngle));
  EXPECT_GT(behind(), 5);
  EXPECT_LT(behind(), 60);
  engine.services().Get<sim::MachineModel>()->TurnShaft(0, engine.time().unscaledTime());
  ui.Wait(8);
  EXPECT_NE(demo->shaftRotationAngle, 0);
  EXPECT_LT(std::abs(behind()), 1);
  EXPECT_EQ(TextAt("Canvas/ThreePointAt9/Card/ShaftAngle").rfind("Shaft angle ", 0), 0u);

  const struct {
    const char* press;
    double wait;
    const char* screen;
    float units;
  } walk[] = {
      {"Canvas/ThreePointAt9/Footer/NextButton", 2.5, "Canvas/ThreePointAt12", 90},
      {"Canvas/ThreePointAt12/Footer/NextButton", 2.5, "Canvas/ThreePointAt3", 180},
      {"Canvas/ThreePointAt3/Footer/NextButton", 4.5, "Canvas/ThreePointDone", 0},
  };
  for (const auto& step : walk) {
    Press(step.press);
    ui.Wait(step.wait);
    EXPECT_TRUE(Visible(std::string(step.screen) + "/Footer/NextButton")) << step.screen;
    EXPECT_NEAR(std::abs(std::remainder(DegreesAboutX(demo->GhostUnits->localRotation()), 360.0f)), step.units, 0.5f)
        << step.screen;
  }
  Press("Canvas/ThreePointDone/Footer/NextButton");
  ui.Wait(1.5);
  EXPECT_FALSE(demo->Enabled);
  EXPECT_TRUE(Visible("Canvas/MainMenu/Programs/ThreePointDemo"));
  EXPECT_FALSE(engine.FindIncludingInactive("Machine/ThreePointUnits")->activeSelf());
}

}  // namespace
}  // namespace tx::testing
