#pragma once
// A behaviour attached to a scene object. The engine calls its lifecycle hooks: created
// (Awake), enabled, started (before its first frame), every frame (Update), after every
// frame (LateUpdate), fixed step, disabled, destroyed, application paused and quitting.
//
// The engine may sleep between ticks when nothing is due. A component that overrides
// Update, LateUpdate or FixedUpdate keeps it ticking at the frame rate while it is active
// and enabled, unless it calls UpdateOnlyWhenWoken: then its hooks run in the ticks that
// happen anyway, and it asks for more with Engine::RequestFrame or Engine::WakeIn.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/Math.h"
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

  // Whether the engine must tick every frame for this component's per-frame hooks.
  bool keepsEngineAwake() const { return !onlyWhenWoken_ && framePolling_ != 0; }

 protected:
  // Says that this component's per-frame hooks only react to what woke the engine (a
  // touch, a message, a routine, a change made by another component).
  void UpdateOnlyWhenWoken() { onlyWhenWoken_ = true; }
  // Marks the scene as changed when this component's object is visible, so that a frame
  // is drawn there; setters of what is drawn call it when a value really changes.
  void MarkChanged() const;
  // Sets a field that is drawn; a real change marks where the component drew before and
  // where it draws now.
  template <class T, class U>
  void SetDrawn(T& field, U&& value) {
    if (field == value) return;
    MarkChanged();
    field = std::forward<U>(value);
    MarkChanged();
  }
  // The part of the screen the component draws on (pixels, y up), when it knows; none: anywhere.
  virtual std::optional<Rect> DrawnArea() const { return std::nullopt; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults note that they were not overridden, so they do not keep the engine awake.
  virtual void Update() { framePolling_ &= ~kPollsUpdate; }
  virtual void LateUpdate() { framePolling_ &= ~kPollsLateUpdate; }
  virtual void FixedUpdate() { framePolling_ &= ~kPollsFixedUpdate; }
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

  static constexpr unsigned kPollsUpdate = 1, kPollsLateUpdate = 2, kPollsFixedUpdate = 4;

  SceneObject* object_ = nullptr;
  std::uint64_t order_ = 0;  // of creation
  unsigned framePolling_ = kPollsUpdate | kPollsLateUpdate | kPollsFixedUpdate;
  bool onlyWhenWoken_ = false;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable was called without a matching OnDisable
  bool listedEnabled_ = false;  // in the engine's list of enabled components
  bool destroying_ = false;
};

}  // namespace tx
