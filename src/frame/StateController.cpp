/*
 * Start numbers the states and enters the first one. SetState subscribes to the entered state's
 * OnFinished, and OnStateFinished answers that event by leaving the state and calling SetState
 * with the next id. FinishedCurrentState only asks the current state to finish, so the switch
 * itself stays in the event handler.
 */
#include "frame/StateController.h"

#include "frame/AppState.h"
#include "link/BluetoothConnection.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace tx {

void StateController::Start() {
  if (Screen* screen = engine().services().Get<Screen>()) screen->sleepTimeout = Screen::kNeverSleep;
  // Must come before SetState, which rejects every id while the list is empty.
  NumberStates();
  SetState(0);
}

void StateController::NumberStates() {
  States.clear();
  for (AppState* state : sceneObject().GetComponentsInChildren<AppState>()) {
    state->id = static_cast<int>(States.size());
    state->NumberViews();
    States.emplace_back(state);
  }
}

tx::SensorDataSampler* StateController::SensorDataSampler() const {
  return btConnection ? btConnection->SensorDataSampler() : nullptr;
}

void StateController::SetState(int id) {
  if (id < 0 || id >= static_cast<int>(States.size()) || !States[id]) return;
  AppState* state = States[id].get();
  CurrentState = state;
  state->OnFinished.Add(this, &StateController::OnStateFinished);
  state->Enter(Camera, CameraTarget, Settings, SensorDataSampler(), 0);
}

void StateController::FinishedCurrentState(int nextStateId) {
  if (AppState* state = CurrentState.get()) state->Finish(nextStateId);
}

void StateController::OnStateFinished(int nextStateId) {
  if (AppState* state = CurrentState.get()) {
    // Drops the subscription made in SetState, so entering this state again later starts with a
    // single one.
    state->OnFinished.Clear();
    state->Exit();
  }
  SetState(nextStateId);
}

}  // namespace tx
