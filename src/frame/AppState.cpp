#include "frame/AppState.h"

#include "frame/AppView.h"
#include "platform/SceneObject.h"
#include "sensors/LevelDataSampler.h"
#include "sensors/PenDataSampler.h"
#include "sensors/PenSensor.h"
#include "sensors/TdDataSampler.h"

namespace tx {

void AppState::NumberViews() {
  Views.clear();
  for (AppView* view : sceneObject().GetComponentsInChildren<AppView>()) {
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
  if (!start && !Views.empty()) start = Views[0].get();
  Enabled = true;
  CurrentView = start;
  if (start) setView(start->id);
}

void AppState::setView(int viewId) {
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
  returnValue = nextStateId;
  goingToExit = true;
  if (AppView* view = CurrentView.get(); view && view->OnFinished.HasListeners())
    view->OnFinished.Raise(view->id);
}

namespace {

// How a sampler's kind has zero and half act on its sensors.
enum class ZeroHalfKind { None, Pen, BothSlots };

ZeroHalfKind KindOf(const SensorDataSampler* sampler) {
  if (dynamic_cast<const PenDataSampler*>(sampler)) return ZeroHalfKind::Pen;
  if (dynamic_cast<const TdDataSampler*>(sampler) || dynamic_cast<const LevelDataSampler*>(sampler))
    return ZeroHalfKind::BothSlots;
  return ZeroHalfKind::None;
}

// Runs the action on each slot that holds a connected pen sensor.
template <class Action>
void ForConnectedPens(const SensorDataSampler& sampler, Action action) {
  for (Sensor* slot : {sampler.Sensor1(), sampler.Sensor2()})
    if (auto* pen = dynamic_cast<PenSensor*>(slot); pen && pen->isConnected()) action(*pen);
}

// Runs the action on Sensor1, then on Sensor2 (those the sampler holds).
template <class Action>
void ForBothSlots(const SensorDataSampler& sampler, Action action) {
  for (Sensor* slot : {sampler.Sensor1(), sampler.Sensor2()})
    if (slot) action(*slot);
}

}  // namespace

void AppState::zero() {
  if (const SensorDataSampler* sampler = sensorDataSampler.get()) {
    switch (KindOf(sampler)) {
      case ZeroHalfKind::Pen: ForConnectedPens(*sampler, [](Sensor& s) { s.zero(); }); break;
      case ZeroHalfKind::BothSlots: ForBothSlots(*sampler, [](Sensor& s) { s.zero(); }); break;
      case ZeroHalfKind::None: break;
    }
  }
  isZeroed = true;
}

void AppState::unzero() {
  if (const SensorDataSampler* sampler = sensorDataSampler.get()) {
    switch (KindOf(sampler)) {
      case ZeroHalfKind::Pen: ForConnectedPens(*sampler, [](Sensor& s) { s.unzero(); }); break;
      case ZeroHalfKind::BothSlots:
        ForBothSlots(*sampler, [](Sensor& s) { s.unzero(); });
        ForBothSlots(*sampler, [](Sensor& s) { s.unhalf(); });
        break;
      case ZeroHalfKind::None: break;
    }
  }
  isZeroed = false;
}

void AppState::Half() {
  if (const SensorDataSampler* sampler = sensorDataSampler.get()) {
    switch (KindOf(sampler)) {
      case ZeroHalfKind::Pen: ForConnectedPens(*sampler, [](Sensor& s) { s.half(); }); break;
      case ZeroHalfKind::BothSlots: ForBothSlots(*sampler, [](Sensor& s) { s.half(); }); break;
      case ZeroHalfKind::None: break;
    }
  }
  isHalved = true;
}

void AppState::unhalf() {
  if (const SensorDataSampler* sampler = sensorDataSampler.get();
      sampler && KindOf(sampler) == ZeroHalfKind::Pen)
    ForConnectedPens(*sampler, [](Sensor& s) { s.unhalf(); });
  isHalved = false;
}

void AppState::Exit() {
  Enabled = false;
  goingToExit = false;
}

}  // namespace tx
