#include "programs/three_point/ThreePointDemo.h"

#include <limits>
#include <algorithm>
#include <cmath>
#include <string>

#include "format/DoubleExtension.h"
#include "frame/AppView.h"
#include "frame/SettingsModel.h"
#include "frame/ShaftRotation.h"
#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/ui/Text.h"
#include "sensors/SensorDataSampler.h"
#include "sensors/TdSensor.h"

namespace tx {

void ThreePointDemo::Awake() {
  // The shaft eases only while the demo runs; then it asks for every frame itself.
  UpdateOnlyWhenWoken();
}

void ThreePointDemo::Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings,
                           tx::SensorDataSampler* sampler, int startViewId) {
  // Done before AppState::Enter receives the start view, so a rotation view that comes first
  // already has its shaft.
  for (const Ref<AppView>& view : Views)
    if (auto* rotation = dynamic_cast<ShaftRotation*>(view.get())) rotation->shaft = GhostUnits;
  // Every walk starts with the units at their first clock position.
  if (GhostUnits) {
    GhostUnits->SetLocalRotation(Quaternion::Identity());
    GhostUnits->sceneObject().SetActive(true);
  }
  AppState::Enter(camera, cameraTarget, settings, sampler, startViewId);
  if (tx::SensorDataSampler* s = sensorDataSampler.get()) {
    s->OnUpdatedValue.Add(this, &ThreePointDemo::OnUpdatedSensorValue);
    // Kept apart from sensorDataSampler so that the listener is removed from the very object it
    // was added to, even if that field has changed since.
    subscribedSampler_ = s;
  }
  if (Settings) {
    Settings->OnChangedSettings.Add(this, &ThreePointDemo::onChangedSettings);
    subscribedSettings_ = Settings;
  }
  if (DrawerClosed()) StartLoop();
  // Fills the labels at once instead of leaving them until the first sensor update.
  ShowAngle();
  engine().RequestFrame();
}

void ThreePointDemo::Exit() {
  StopLoop();
  Unsubscribe();
  if (GhostUnits) GhostUnits->sceneObject().SetActive(false);
  AppState::Exit();
}

void ThreePointDemo::OnDestroy() { Unsubscribe(); }

void ThreePointDemo::Unsubscribe() {
  if (tx::SensorDataSampler* s = subscribedSampler_.get())
    s->OnUpdatedValue.Remove(this, &ThreePointDemo::OnUpdatedSensorValue);
  if (SettingsModel* settings = subscribedSettings_.get())
    settings->OnChangedSettings.Remove(this, &ThreePointDemo::onChangedSettings);
  // Cleared references make a second call harmless, as when OnDestroy follows Exit.
  subscribedSampler_.reset();
  subscribedSettings_.reset();
}

// The drawer stops the sampling while it is open, as in every program that samples.
void ThreePointDemo::onChangedSettings() {
  if (DrawerClosed())
    StartLoop();
  else
    StopLoop();
}

void ThreePointDemo::OnViewFinished(int id) {
  AppState::OnViewFinished(id);
  if (!Enabled) return;
  // With five views, id 3 leads to view 4 and id 4 ends the walk.
  if (id + 1 < static_cast<int>(Views.size()))
    setView(id + 1);
  else
    OnFinished.Raise(returnValue);
}

void ThreePointDemo::OnButtonClicked() {
  if (AppView* view = CurrentView.get()) view->Finish();
}

void ThreePointDemo::OnUpdatedSensorValue() {
  tx::SensorDataSampler* s = sensorDataSampler.get();
  if (!s) return;
  if (const auto* td = dynamic_cast<const TdSensor*>(s->Sensor2()))
    shaftRotationAngle = s->IsFresh(td) ? td->getRdisp() : std::numeric_limits<float>::quiet_NaN();
  ShowAngle();
}

void ThreePointDemo::ShowAngle() {
  const std::string text =
      "Shaft angle " + DoubleExtension::ToStringWithNaNCheck(shaftRotationAngle, angleformatstring, "-----") + "°";
  for (const Ref<Text>& label : AngleLabels)
    if (label) label->SetText(text);
}

void ThreePointDemo::Update() {
  if (!Enabled || !RotatingShaft) return;
  // A NaN angle would spread into the shaft's rotation, so it is replaced by 0 in the field
  // itself.
  if (std::isnan(shaftRotationAngle)) shaftRotationAngle = 0;
  const Quaternion target = Quaternion::AngleAxis(shaftRotationAngle, {1, 0, 0});
  // A delta of 0.02 covers 2 % of the remaining turn; the cap at 1 makes a long pause end on the
  // target, not beyond it.
  const float t = std::min(static_cast<float>(engine().time().deltaTime()), 1.0f);
  RotatingShaft->SetRotation(Quaternion::Lerp(RotatingShaft->rotation(), target, t));
  engine().RequestFrame();
}

}  // namespace tx
