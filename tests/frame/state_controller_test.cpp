/*
 * Four states with three views each are built under one StateController, and the tests check how
 * control passes between them. Views and states write into one shared journal, so a comparison
 * covers the order of events as well as the end result. A view's Finish reaches its state, which
 * either opens its next view or raises OnFinished; the controller then exits the old state and
 * enters the named one at view 0. The fixture ticks once before a test body runs, so state 0 is
 * already entered and its entry stands in the journal until Take empties it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/AppState.h"
#include "frame/AppView.h"
#include "frame/SettingsModel.h"
#include "frame/StateController.h"
#include "platform/Application.h"
#include "platform/Engine.h"

namespace tx {
namespace {

// A screen view that notes its entries and exits, and can hide the settings button.
class ScreenView : public AppView {
 public:
  ScreenView(std::vector<std::string>* journal, std::string label, bool hides = false)
      : journal_(journal), label_(std::move(label)), hides_(hides) {}
  void Enter(Transform* camera, Transform* target) override {
    AppView::Enter(camera, target);
    journal_->push_back(label_ + ".enter");
  }
  bool HidesSettingsButton() const override { return hides_; }

 private:
  std::vector<std::string>* journal_;
  std::string label_;
  bool hides_;
};

// A program that walks through its views in order and returns to the menu after the last.
class WalkingState : public AppState {
 public:
  WalkingState(std::vector<std::string>* journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}
  void Exit() override {
    // Noted before the base class leaves the state, so this line comes ahead of whatever the base
    // exit sets off.
    journal_->push_back(label_ + ".exit");
    AppState::Exit();
  }
  void OnViewFinished(int viewId) override {
    AppState::OnViewFinished(viewId);
    // A state that is no longer enabled picks nothing. Without this check, a view that ends while
    // its state is being left would open another view of that state.
    if (!Enabled) return;
    // With three views, id 1 gives 2 < 3 and opens view 2; id 2 gives 3, which is past the end, so
    // OnFinished names state 0. The cast keeps the comparison signed.
    if (viewId + 1 < static_cast<int>(Views.size())) setView(viewId + 1);
    else OnFinished.Raise(0);
  }

 private:
  std::vector<std::string>* journal_;
  std::string label_;
};

class StateControllerTest : public ::testing::Test {
 protected:
  StateControllerTest() {
    engine.services().Set<Screen>(&screen);
    SceneObject* camera = engine.CreateObject("Camera");
    SceneObject* target = engine.CreateObject("Target");
    target->transform().SetPosition({0, 0, 10});
    settingsButton = engine.CreateObject("SettingsButton");
    SceneObject* root = engine.CreateObject("States");
    controller = root->AddComponent<StateController>();
    controller->Camera = &camera->transform();
    controller->CameraTarget = &target->transform();
    for (int s = 0; s < 4; ++s) {
      const std::string name = "S" + std::to_string(s);
      SceneObject* stateObject = root->CreateChild(name);
      auto* state = stateObject->AddComponent<WalkingState>(&journal, name);
      state->SettingsButton = settingsButton;
      states.push_back(state);
      for (int v = 0; v < 3; ++v) {
        const std::string viewName = name + "V" + std::to_string(v);
        SceneObject* viewObject = stateObject->CreateChild(viewName);
        auto* view = viewObject->AddComponent<ScreenView>(&journal, viewName, s == 2 && v == 1);
        view->GUIPanel = viewObject->CreateChild("Panel");
        view->GUIPanel->SetActive(false);
      }
    }
    // After this first tick the states and views have their ids and state 0 is entered, so the
    // whole tree has to be wired before it.
    engine.Tick(0.02);
  }
  AppView* View(int state, int view) const { return states[state]->Views[view].get(); }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  Engine engine;
  Screen screen;
  std::vector<std::string> journal;
  StateController* controller = nullptr;
  SceneObject* settingsButton = nullptr;
  std::vector<WalkingState*> states;
};

using Journal = std::vector<std::string>;

TEST_F(StateControllerTest, StartEntersStateZeroAtViewZeroAndKeepsTheScreenAwake) {
  EXPECT_EQ(Take(), (Journal{"S0V0.enter"}));
  EXPECT_EQ(controller->CurrentState.get(), states[0]);
  EXPECT_TRUE(states[0]->Enabled);
  EXPECT_TRUE(View(0, 0)->GUIPanel->activeSelf());
  EXPECT_EQ(screen.sleepTimeout, Screen::kNeverSleep);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(states[s]->id, s);
    for (int v = 0; v < 3; ++v) EXPECT_EQ(View(s, v)->id, v);
  }
}

TEST_F(StateControllerTest, FinishingHandsOverSynchronously) {
  Take();
  View(0, 0)->Finish();  // the menu walks to its next view
  EXPECT_EQ(Take(), (Journal{"S0V1.enter"}));
  // No tick follows: the exit and the new entry must both be done when the call returns.
  controller->FinishedCurrentState(3);
  // The old view was left, the old state exited once, state 3 entered at view 0, and the
  // old state chose no further view.
  EXPECT_EQ(Take(), (Journal{"S0.exit", "S3V0.enter"}));
  EXPECT_FALSE(View(0, 1)->GUIPanel->activeSelf());
  EXPECT_FALSE(View(0, 1)->Enabled);
  EXPECT_FALSE(states[0]->Enabled);
  EXPECT_FALSE(states[0]->goingToExit);
  EXPECT_FALSE(states[0]->OnFinished.HasListeners());
  EXPECT_EQ(controller->CurrentState.get(), states[3]);
  EXPECT_TRUE(states[3]->Enabled);
  EXPECT_EQ(states[3]->CurrentView.get(), View(3, 0));
  // A late end of the old view reports to no one.
  View(0, 1)->Finish();
  EXPECT_TRUE(Take().empty());
}

TEST_F(StateControllerTest, AStateThatFinishesItselfReturnsToTheMenu) {
  controller->FinishedCurrentState(1);
  Take();
  View(1, 0)->Finish();
  View(1, 1)->Finish();
  View(1, 2)->Finish();  // the last view: the state raises OnFinished(0)
  EXPECT_EQ(Take(), (Journal{"S1V1.enter", "S1V2.enter", "S1.exit", "S0V0.enter"}));
  EXPECT_EQ(controller->CurrentState.get(), states[0]);
}

TEST_F(StateControllerTest, StateCanBeEnteredAgainFromViewZero) {
  controller->FinishedCurrentState(1);
  // Leaves state 1 on view 1, so coming back at view 0 shows that the old place is not remembered.
  View(1, 0)->Finish();
  controller->FinishedCurrentState(0);
  controller->FinishedCurrentState(1);
  EXPECT_EQ(states[1]->CurrentView.get(), View(1, 0));
  EXPECT_FALSE(View(1, 1)->GUIPanel->activeSelf());
}

TEST_F(StateControllerTest, AnIdBeyondTheLastStateEntersNothing) {
  Take();
  // Valid ids run from 0 to 3. The current state is still left, but nothing takes its place.
  controller->FinishedCurrentState(4);
  EXPECT_EQ(Take(), (Journal{"S0.exit"}));
  EXPECT_FALSE(states[0]->Enabled);
}

TEST_F(StateControllerTest, MovesAndFadesHideTheSettingsButton) {
  controller->FinishedCurrentState(2);
  EXPECT_TRUE(settingsButton->activeSelf());
  View(2, 0)->Finish();  // view 1 of state 2 is a camera move
  EXPECT_FALSE(settingsButton->activeSelf());
  View(2, 1)->Finish();
  EXPECT_TRUE(settingsButton->activeSelf());
}

TEST_F(StateControllerTest, AnAbsentStartViewFallsBackToViewZero) {
  // Enter is called on the state directly, without the controller. Id 7 lies outside 0 to 2 and
  // becomes view 0, while id 2 below is in range and is kept.
  states[1]->Enter(controller->Camera, controller->CameraTarget, nullptr, nullptr, 7);
  EXPECT_EQ(states[1]->CurrentView.get(), View(1, 0));
  states[2]->Enter(controller->Camera, controller->CameraTarget, nullptr, nullptr, 2);
  EXPECT_EQ(states[2]->CurrentView.get(), View(2, 2));
}

TEST_F(StateControllerTest, TheActiveViewAimsTheCameraAtTheTarget) {
  Transform* camera = controller->Camera;
  Transform* target = controller->CameraTarget;
  target->SetPosition({10, 0, 0});
  // The aim is brought up to date by a tick; from a camera at the origin, a target at (10, 0, 0)
  // gives forward (1, 0, 0).
  engine.Tick(0.02);
  const Vector3 forward = camera->forward();
  EXPECT_NEAR(forward.x, 1, 1e-4);
  EXPECT_NEAR(forward.z, 0, 1e-4);
}

}  // namespace
}  // namespace tx
