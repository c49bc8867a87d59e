/*
 * Turns changes of the enabled flag and of the object's active state into paired OnEnable and
 * OnDisable calls, with Awake once before them. Messages and routines are passed on to the object
 * and the engine, tied to this component's life.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace tx {

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }
const std::string& Component::name() const { return object_->name(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroying_ && object_->activeInHierarchy();
}

void Component::MarkChanged() const {
  // A component not yet attached has no object, so its setters work but mark nothing.
  if (!object_ || !object_->activeInHierarchy()) return;
  if (const std::optional<Rect> area = DrawnArea()) engine().MarkChanged(*area);
  else engine().MarkChanged();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  MarkChanged();
  if (!object_->activeInHierarchy() || destroying_) return;
  if (enabled) Activate();
  else Deactivate();
}

void Component::Activate() {
  if (destroying_) return;
  if (!awoken_) {
    awoken_ = true;
    Awake();
  }
  if (!enabled_ || enabledCalled_ || destroying_) return;  // Awake may have disabled or destroyed it
  // Set before the hook runs, so that an OnEnable that disables the component still gets its
  // OnDisable. The start queued below is then skipped, and enabling it again queues a new one.
  enabledCalled_ = true;
  engine().ListEnabled(this);
  OnEnable();
  engine().RequestStart(this);
}

void Component::Deactivate() {
  if (!enabledCalled_ || destroying_) return;
  // Cleared first, so a nested call from OnDisable returns at once.
  enabledCalled_ = false;
  OnDisable();
  StopAllRoutines();
}

RoutineId Component::StartRoutine(Routine routine) {
  if (destroying_) return {};
  return engine().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) { engine().routines().Stop(id); }

void Component::StopAllRoutines() { engine().routines().StopAllOf(this); }

void Component::RegisterMessageHandler(const std::string& method,
                                       std::function<void(const std::string&)> handler) {
  // The handler dies with this component even when the object lives on.
  std::weak_ptr<void> life = LifeToken();
  object_->SetMessageHandler(method, [life, handler = std::move(handler)](const std::string& text) {
    if (!life.expired()) handler(text);
  });
}

}  // namespace tx
