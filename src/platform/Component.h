#pragma once
// A behaviour attached to a scene object. The engine calls its lifecycle hooks: created
// (Awake), enabled, started (before its first frame), every frame (Update), after every
// frame (LateUpdate), fixed step, disabled, destroyed, application paused and quitting.
#include <functional>
#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace tx {

class Engine;
class SceneObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& sceneObject() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Starts a routine owned by this component; disabling or destroying the component stops it.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Registers a handler for messages posted to this object under a method name.
  void RegisterMessageHandler(const std::string& method, std::function<void(const std::string&)> handler);

  template <class T>
  T* GetComponent() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class SceneObject;
  friend class Engine;

  // Its object became active or it was enabled: Awake once, then OnEnable and a queued
  // Start while it is enabled.
  void Activate();
  // Its object became inactive or it was disabled: OnDisable (when OnEnable ran) and its
  // routines stop.
  void Deactivate();

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable was called without a matching OnDisable
  bool destroying_ = false;
};

}  // namespace tx
