/*
 * Drives one state through its views and passes zero and half on to the sensors. NumberViews has
 * to run first, since Enter and setView find a view by its position. setView subscribes to the
 * view and enters it; the view's end comes back to OnViewFinished, which exits it and, once Finish
 * has asked for it, raises the state's own event. isZeroed and isHalved record the last request,
 * whether or not it reached a sensor.
 */
#include "frame/AppState.h"

#include "frame/AppView.h"
#include "frame/SettingsModel.h"
#include "platform/SceneObject.h"
#include "sensors/LevelDataSampler.h"
#include "sensors/PenDataSampler.h"
#include "sensors/PenSensor.h"
#include "sensors/TdDataSampler.h"

namespace tx {

void AppState::NumberViews() {
  Views.clear();
  for (AppView* view : sceneObject().GetComponentsInChildren<AppView>()) {
    // The size before the append is the index the view is about to get, so Views[view->id] is the
    // view itself.
    view->id = static_cast<int>(Views.size());
    Views.emplace_back(view);
  }
}

void AppState::Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings,
                     tx::SensorDataSampler* sampler, int startViewId) {
  Camera = camera;
  CameraTarget = cameraTarget;
  Settings = settings;
  sensorDataSampler = sampler;
  AppView* start = nullptr;
  if (startViewId >= 0 && startViewId < static_cast<int>(Views.size())) start = Views[startViewId].get();
  // An id out of range or an empty entry falls back to the first view; without views the state is
  // enabled with no current view.
  if (!start && !Views.empty()) start = Views[0].get();
  Enabled = true;
  CurrentView = start;
  if (start) setView(start->id);
}

void AppState::setView(int viewId) {
  // A bad id changes nothing. The view being replaced is not exited here; OnViewFinished does
  // that.
  if (viewId < 0 || viewId >= static_cast<int>(Views.size()) || !Views[viewId]) return;
  AppView* view = Views[viewId].get();
  CurrentView = view;
  if (SettingsButton) SettingsButton->SetActive(!view->HidesSettingsButton());
  view->OnFinished.Remove(this, &AppState::OnViewFinished);  // entering a view twice ends it once
  view->OnFinished.Add(this, &AppState::OnViewFinished);
  view->Enter(Camera, CameraTarget);
}

void AppState::OnViewFinished(int viewId) {
  if (AppView* view = CurrentView.get()) {
    view->OnFinished.Clear();
    view->Exit();
  }
  if (goingToExit && OnFinished.HasListeners()) OnFinished.Raise(returnValue);
}

void AppState::Finish(int nextStateId) {
  // Both fields must be set before the raise, because OnViewFinished reads them while it runs.
  returnValue = nextStateId;
  goingToExit = true;
  if (AppView* view = CurrentView.get(); view && view->OnFinished.HasListeners())
    view->OnFinished.Raise(view->id);
}

namespace {

// How a sampler's kind has zero and half act on its sensors.
enum class ZeroHalfKind { None, Pen, BothSlots };

// A null sampler fails each cast and yields None, so ForZeroHalfSensors returns before it touches
// the sampler.
ZeroHalfKind KindOf(const SensorDataSampler* sampler) {
  if (dynamic_cast<const PenDataSampler*>(sampler)) return ZeroHalfKind::Pen;
  if (dynamic_cast<const TdDataSampler*>(sampler) || dynamic_cast<const LevelDataSampler*>(sampler))
    return ZeroHalfKind::BothSlots;
  return ZeroHalfKind::None;
}

// Runs the action on the sensors that zero and half reach: each slot of a pen sampler that
// holds a connected pen sensor, or Sensor1 then Sensor2 of a TD or level sampler.
template <class Action>
void ForZeroHalfSensors(const SensorDataSampler* sampler, Action action) {
  const ZeroHalfKind kind = KindOf(sampler);
  if (kind == ZeroHalfKind::None) return;
  for (Sensor* slot : {sampler->Sensor1(), sampler->Sensor2()}) {
    if (kind == ZeroHalfKind::Pen) {
      if (auto* pen = dynamic_cast<PenSensor*>(slot); pen && pen->isConnected()) action(*pen);
    } else if (slot) {
      action(*slot);
    }
  }
}

}  // namespace

void AppState::zero() {
  ForZeroHalfSensors(sensorDataSampler.get(), [](Sensor& s) { s.zero(); });
  isZeroed = true;
}

void AppState::unzero() {
  const SensorDataSampler* sampler = sensorDataSampler.get();
  ForZeroHalfSensors(sampler, [](Sensor& s) { s.unzero(); });
  // TD and level sensors lose their half with their zero; pens keep it until unhalf.
  if (KindOf(sampler) == ZeroHalfKind::BothSlots) ForZeroHalfSensors(sampler, [](Sensor& s) { s.unhalf(); });
  isZeroed = false;
}

void AppState::Half() {
  ForZeroHalfSensors(sensorDataSampler.get(), [](Sensor& s) { s.half(); });
  isHalved = true;
}

void AppState::unhalf() {
  const SensorDataSampler* sampler = sensorDataSampler.get();
  // For TD and level samplers only the flag changes here, as their sensors are unhalved in unzero.
  if (KindOf(sampler) == ZeroHalfKind::Pen) ForZeroHalfSensors(sampler, [](Sensor& s) { s.unhalf(); });
  isHalved = false;
}

bool AppState::DrawerClosed() const {
  return !Settings || Settings->drawerState() == SettingsModel::DrawerStates::CLOSED;
}

void AppState::StartLoop() {
  if (SensorDataSampler* sampler = sensorDataSampler.get()) (void)sampler->StartMeasureLoop();
}

void AppState::StopLoop() {
  if (SensorDataSampler* sampler = sensorDataSampler.get()) (void)sampler->StopMeasureLoop();
}

void AppState::Exit() {
  Enabled = false;
  // Left set, this would make the first view to end on the next visit leave the state again.
  goingToExit = false;
}

}  // namespace tx
