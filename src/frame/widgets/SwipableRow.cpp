/*
 * Subscribes to the swipe event it inherits and moves the target between two x positions. isOffset
 * records which one it is heading for, so a repeated swipe the same way does nothing.
 */
#include "frame/widgets/SwipableRow.h"

#include "platform/SceneObject.h"
#include "platform/tween/Tween.h"

namespace tx {

void SwipableRow::Start() {
  // Taken once, so a swipe during a running slide still returns the row to its true resting place.
  if (MovableTarget) originalPos = MovableTarget->transform().localPosition().x;
  OnSwipe.Add(this, &SwipableRow::OnOwnSwipe);
}

void SwipableRow::OnDestroy() { OnSwipe.Remove(this, &SwipableRow::OnOwnSwipe); }

void SwipableRow::OnOwnSwipe(SwipeDirection direction) {
  if (!MovableTarget) return;
  const float rowY = MovableTarget->transform().position().y;
  // With the reference point at y 500, the finger must be above 430 and below 500, both ends
  // excluded.
  if (!(fingerDown.y > rowY - kRowReach && fingerDown.y < rowY)) return;
  if (direction == SwipeDirection::LEFT && !isOffset) {
    isOffset = true;
    MoveTo(originalPos - Offset);
  } else if (direction == SwipeDirection::RIGHT && isOffset) {
    isOffset = false;
    MoveTo(originalPos);
  }
}

void SwipableRow::MoveTo(float x) {
  Transform& target = MovableTarget->transform();
  Vector3 to = target.localPosition();
  to.x = x;
  Tween::MoveLocal(target, to, MoveTime);
}

}  // namespace tx
