#pragma once
// The three-point demo: a fixed walk through the views below the state, one after the
// other, on the 3-D machine. The shaft rotation views turn the model's measuring units
// around the shaft from one clock position to the next; all the while the model's shaft
// eases towards the angle that the second TD unit of the sampler reports. A screen view
// ends on its button, a rotation when its turn is done; after the last view the program
// is left.
#include <limits>
#include <vector>

#include "frame/AppState.h"

namespace tx {

class Text;

class ThreePointDemo : public AppState {
 public:
  // The shaft model that follows the sensor angle.
  Transform* RotatingShaft = nullptr;
  // The model's measuring units, turned by the rotation views.
  Transform* GhostUnits = nullptr;
  // Last angle received, degrees; NaN until the second TD unit reports one.
  float shaftRotationAngle = std::numeric_limits<float>::quiet_NaN();
  // Where the screens show the angle the shaft follows.
  std::vector<Ref<Text>> AngleLabels;

  void Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings, tx::SensorDataSampler* sampler,
             int startViewId) override;
  void Exit() override;
  void OnViewFinished(int id) override;

  // Finishes the current view (the screens' next button).
  void OnButtonClicked();
  void OnUpdatedSensorValue();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void onChangedSettings();
  void Unsubscribe();
  void ShowAngle();

  Ref<tx::SensorDataSampler> subscribedSampler_;
  Ref<SettingsModel> subscribedSettings_;
};

}  // namespace tx
