#pragma once
// Motions of a transform over a duration: move (world or local), move one axis, rotate
// by an angle about a local axis, and move along a path between two fractions of it.
// A tween starts where its target is when it is made, runs once (no delay, no looping)
// on the engine's scaled time unless told to ignore the time scale, counts its time from
// the moment it was made, advances once per frame, sets its end value exactly on the
// first frame at or after its end and then calls its completion callback. A tween whose target is destroyed, or that is killed, stops without calling
// back. Easing is linear unless chosen otherwise.
//
//   Tween::Move(drawer.transform(), target, 0.5).OnComplete([this] { Opened(); });
#include <functional>
#include <memory>

#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/tween/Path.h"

namespace tx {

class Engine;
class Transform;
class SplinePath;

enum class Ease { Linear, InOutSine };
enum class Axis { X, Y, Z };
enum class Space { World, Local };

class TweenHandle {
 public:
  TweenHandle() = default;

  // Replaces the completion callback.
  TweenHandle& OnComplete(std::function<void()> callback);
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetIgnoreTimeScale(bool ignore);

  // Stops the tween where it is; its callback is not called.
  void Kill();
  // True until the tween has completed, was killed or lost its target.
  bool active() const;

 private:
  friend class Tween;
  struct State;
  explicit TweenHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

class Tween {
 public:
  static TweenHandle Move(Transform& target, Vector3 worldPosition, double duration);
  static TweenHandle MoveLocal(Transform& target, Vector3 localPosition, double duration);
  static TweenHandle MoveAxis(Transform& target, Axis axis, float value, double duration,
                              Space space = Space::Local);
  // Rotates by the angle about an axis in the target's own (local) frame, relative to the
  // orientation it has at the start.
  static TweenHandle Rotate(Transform& target, Vector3 localAxis, float degrees, double duration);
  // Moves the target's world position along the path from one fraction to another
  // (either way round), without turning it.
  static TweenHandle MoveAlongPath(Transform& target, Path path, float fromFraction, float toFraction,
                                   double duration);
  static TweenHandle MoveAlongPath(Transform& target, const SplinePath& path, float fromFraction,
                                   float toFraction, double duration);

  static float Evaluate(Ease ease, float t);

 private:
  static TweenHandle Start(Transform& target, double duration, std::function<void(Transform&, float)> apply);
  static Routine Run(std::shared_ptr<TweenHandle::State> state);
};

}  // namespace tx
