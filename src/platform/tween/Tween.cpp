/*
 * Runs the motions of a transform as coroutines on the engine. A motion function captures its
 * start value and hands Start a function of the progress k; Start applies it at 0 at once and
 * launches Run, which applies the eased progress once a frame until the duration is over. The
 * handle and the coroutine share one State, so a setting changed through the handle after the
 * start still counts from the next frame on.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/tween/SplinePath.h"

namespace tx {

struct TweenHandle::State {
  Engine* engine = nullptr;
  Ref<SceneObject> target;
  std::function<void(Transform&, float)> apply;
  std::function<void()> onComplete;
  double duration = 0;
  // Both clocks are noted, so that SetIgnoreTimeScale can switch between them after the start and
  // the time still counts from the making of the tween.
  double startTime = 0;          // scaled engine time when made
  double startUnscaledTime = 0;  // unscaled engine time when made
  Ease ease = Ease::Linear;
  bool ignoreTimeScale = false;
  bool finished = false;
  RoutineId routine;
};

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (state_) state_->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (state_) state_->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  if (state_) state_->ignoreTimeScale = ignore;
  return *this;
}

// A second call, or one from inside the completion callback, finds finished set and returns before
// it touches the routine.
void TweenHandle::Kill() {
  if (!state_ || state_->finished) return;
  state_->finished = true;
  state_->engine->routines().Stop(state_->routine);
}

bool TweenHandle::active() const {
  return state_ && !state_->finished && state_->target &&
         state_->engine->routines().IsRunning(state_->routine);
}

float Tween::Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InOutSine: return 0.5f - 0.5f * std::cos(t * kPi);
  }
  return t;
}

Routine Tween::Run(std::shared_ptr<TweenHandle::State> s) {
  for (;;) {
    co_await NextFrame{};
    SceneObject* target = s->target.get();
    if (!target || s->finished) co_return;
    const EngineTime& time = s->engine->time();
    const double elapsed =
        s->ignoreTimeScale ? time.unscaledTime() - s->startUnscaledTime : time.time() - s->startTime;
    // The tolerance absorbs rounding in the clock's sums. Taking t as 1 here also keeps a zero
    // duration out of the division: such a tween ends on its first frame.
    const bool last = elapsed >= s->duration - 1e-9;
    const float t = last ? 1.0f : static_cast<float>(elapsed / s->duration);
    s->apply(target->transform(), Tween::Evaluate(s->ease, t));
    if (last) break;
  }
  // Set before the callback runs, so that active() is already false inside it.
  s->finished = true;
  if (s->onComplete) {
    auto callback = std::move(s->onComplete);
    callback();
  }
}

TweenHandle Tween::Start(Transform& target, double duration, std::function<void(Transform&, float)> apply) {
  auto s = std::make_shared<TweenHandle::State>();
  SceneObject& object = target.sceneObject();
  s->engine = &object.engine();
  s->target = &object;
  s->apply = std::move(apply);
  s->duration = std::max(0.0, duration);
  s->startTime = s->engine->time().time();
  s->startUnscaledTime = s->engine->time().unscaledTime();
  s->apply(target, 0);
  // Owned by the target object, so that its destruction ends the tween.
  s->routine = s->engine->routines().Start(Run(s), &object);
  return TweenHandle(std::move(s));
}

TweenHandle Tween::Move(Transform& target, Vector3 to, double duration) {
  const Vector3 from = target.position();
  return Start(target, duration, [from, to](Transform& t, float k) { t.SetPosition(Vector3::Lerp(from, to, k)); });
}

TweenHandle Tween::MoveLocal(Transform& target, Vector3 to, double duration) {
  const Vector3 from = target.localPosition();
  return Start(target, duration,
               [from, to](Transform& t, float k) { t.SetLocalPosition(Vector3::Lerp(from, to, k)); });
}

// Reads the position afresh each frame and replaces one coordinate, so tweens on different axes
// can run together. From 2 to 10, k = 0.25 gives 4.
TweenHandle Tween::MoveAxis(Transform& target, Axis axis, float value, double duration, Space space) {
  auto component = [axis](Vector3& v) -> float& { return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z; };
  Vector3 start = space == Space::World ? target.position() : target.localPosition();
  const float from = component(start);
  return Start(target, duration, [=](Transform& t, float k) {
    Vector3 p = space == Space::World ? t.position() : t.localPosition();
    component(p) = from + (value - from) * k;
    if (space == Space::World) t.SetPosition(p);
    else t.SetLocalPosition(p);
  });
}

// Turns the start rotation by the angle reached so far, so rounding does not pile up and whole
// turns work: 360 degrees at k = 0.5 stands at 180.
TweenHandle Tween::Rotate(Transform& target, Vector3 localAxis, float degrees, double duration) {
  const Quaternion from = target.localRotation();
  return Start(target, duration, [=](Transform& t, float k) {
    t.SetLocalRotation(from * Quaternion::AngleAxis(degrees * k, localAxis));
  });
}

// From 1 to 0 runs backwards: k = 0.25 asks the path for 0.75.
TweenHandle Tween::MoveAlongPath(Transform& target, Path path, float from, float to, double duration) {
  return Start(target, duration, [path = std::move(path), from, to](Transform& t, float k) {
    t.SetPosition(path.PointAt(from + (to - from) * k));
  });
}

// Works on the world path of this moment; moving the path's object later does not bend the flight.
TweenHandle Tween::MoveAlongPath(Transform& target, const SplinePath& path, float from, float to, double duration) {
  return MoveAlongPath(target, path.WorldPath(), from, to, duration);
}

}  // namespace tx
