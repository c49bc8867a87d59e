#pragma once
// One application state: the main menu, a measurement program or the report browser. The
// state controller enters it with the camera, the settings and the current data sampler; the
// state walks through its views (ids are their positions below it) and finishes with the id
// of the state to enter next.
//
// Leaving goes through the current view: Finish(n) ends the current view, OnViewFinished
// then raises OnFinished(n), and the controller exits this state and enters state n, all
// before Finish returns. A derived OnViewFinished calls the base first and stops when
// Enabled has gone false meanwhile.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace tx {

class AppView;
class SceneObject;
class SensorDataSampler;
class SettingsModel;
class Transform;

class AppState : public Component {
 public:
  // The argument is the id of the next state.
  using FinishedCallback = Event<int>;

  std::string formatstring = "+0.00;-0.00";
  std::string angleformatstring = "+0.0;-0.0";
  // Index of the state in the controller's States; written by the controller.
  int id = 0;
  Ref<AppView> CurrentView;
  FinishedCallback OnFinished;
  bool Enabled = false;
  // The button that opens the settings drawer; may be absent.
  Ref<SceneObject> SettingsButton;
  std::vector<Ref<AppView>> Views;
  int returnValue = 0;
  Transform* Camera = nullptr;
  Transform* CameraTarget = nullptr;
  Ref<tx::SensorDataSampler> sensorDataSampler;
  SettingsModel* Settings = nullptr;
  bool goingToExit = false;
  bool isZeroed = false;
  bool isHalved = false;

  // Collects the active views below this object, depth first, and numbers them; the
  // controller does this for every state before it enters the first.
  void NumberViews();

  virtual void Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings,
                     tx::SensorDataSampler* sampler, int startViewId);
  virtual void Exit();
  virtual void OnViewFinished(int id);
  // Zero and half act on the sensors of the sampler, as its kind decides.
  virtual void zero();
  virtual void unzero();
  virtual void Half();
  virtual void unhalf();
  virtual void SetButtonStates() {}

  void Finish(int returnValue);
  void setView(int id);

  // The settings drawer is closed (also when there are no settings to ask).
  [[nodiscard]] bool DrawerClosed() const;
  // Starts and stops the measure loop of the current sampler, if there is one.
  void StartLoop();
  void StopLoop();
};

}  // namespace tx
