#pragma once
// One screen or one camera move inside an application state. The state enters the view,
// the view shows its panel and keeps the camera turned to the target every frame, and it
// reports its end through OnFinished with its own id; the state then exits it.
//
// Only the view a state entered last has a subscriber, so a move that ends after its state
// moved on reports to no one.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace tx {

class SceneObject;
class Transform;

class AppView : public Component {
 public:
  AppView() { UpdateOnlyWhenWoken(); }  // the camera only moves with something else
  using FinishedCallback = Event<int>;

  // Index of the view in its state's Views; written by the state.
  int id = 0;
  // The view's on-screen panel, shown while the view is active; may be absent.
  Ref<SceneObject> GUIPanel;
  bool Enabled = false;
  // Raised with the view's id.
  FinishedCallback OnFinished;

  virtual void Enter(Transform* camera, Transform* cameraTarget);
  void Exit();
  void Finish();

  // Spline flights and fades through black hide the state's settings button.
  [[nodiscard]] virtual bool HidesSettingsButton() const { return false; }

 protected:
  // After every frame's other work: aim the camera at the target.
  void LateUpdate() override;

  Transform* _camera = nullptr;
  Transform* _cameraTarget = nullptr;
};

}  // namespace tx
