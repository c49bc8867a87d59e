#pragma once
// Runs the application as a small state machine: it owns the ordered states below it (ids
// are their positions, state 0 is the main menu), enters state 0 when it starts, and when a
// state finishes it exits that state and enters the one whose id the state gave, passing the
// camera, the settings and the data sampler that is current at that moment.
//
// While it runs the screen never sleeps.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tx {

class AppState;
class BluetoothConnection;
class SensorDataSampler;
class SettingsModel;
class Transform;

class StateController : public Component {
 public:
  std::vector<Ref<AppState>> States;
  Ref<BluetoothConnection> btConnection;
  Transform* Camera = nullptr;
  Transform* CameraTarget = nullptr;
  SettingsModel* Settings = nullptr;
  Ref<AppState> CurrentState;

  // The connection manager's current sampler, read now; null without a manager.
  [[nodiscard]] tx::SensorDataSampler* SensorDataSampler() const;

  // Enters States[id] at view 0; an id beyond the last state does nothing.
  void SetState(int id);
  // Finishes the current state towards the given next state (the scene's buttons call this).
  void FinishedCurrentState(int nextStateId);
  void OnStateFinished(int nextStateId);

  // Collects the active states below this object, depth first, numbers them and their views.
  void NumberStates();

 protected:
  void Start() override;
};

}  // namespace tx
