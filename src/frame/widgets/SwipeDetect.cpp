#include "frame/widgets/SwipeDetect.h"

#include <cmath>

#include "platform/SceneObject.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiQuery.h"

namespace tx {
namespace {

const Canvas* CanvasOf(const SceneObject* object) {
  for (; object; object = object->parent())
    if (const auto* canvas = object->GetComponent<Canvas>()) return canvas;
  return nullptr;
}

}  // namespace

bool SwipeDetect::CoveredAt(Vector2 point) const {
  const Canvas* hit = CanvasOf(HitTest(engine(), point).object);
  const Canvas* own = CanvasOf(&sceneObject());
  return hit && own && hit->sortOrder() > own->sortOrder();
}

void SwipeDetect::Update() {
  for (const Touch& touch : TouchInput::Of(engine()).touches()) {
    if (touch.phase == TouchPhase::Began) ignoring_ = CoveredAt(touch.position);
    if (ignoring_) continue;
    switch (touch.phase) {
      case TouchPhase::Began:
        fingerUp = fingerDown = touch.position;
        break;
      case TouchPhase::Moved:
        if (detectSwipeOnlyAfterRelease) break;
        fingerDown = touch.position;
        CheckSwipe();
        break;
      case TouchPhase::Ended:
        fingerDown = touch.position;
        CheckSwipe();
        break;
      case TouchPhase::Stationary:
      case TouchPhase::Canceled:
        break;
    }
  }
}

void SwipeDetect::CheckSwipe() {
  const float dy = fingerDown.y - fingerUp.y;
  const float dx = fingerDown.x - fingerUp.x;
  // At the threshold of 20, a move of 25 across and 10 up is a swipe to the right.
  const float ay = std::fabs(dy), ax = std::fabs(dx);
  if (ay > SWIPE_THRESHOLD && ay > ax) {
    dy > 0 ? OnSwipeUp() : OnSwipeDown();
  } else if (ax > SWIPE_THRESHOLD && ax > ay) {
    dx > 0 ? OnSwipeRight() : OnSwipeLeft();
  } else {
    return;
  }
  // Reached only after a swipe, so short moves add up: 12 pixels and then 12 more make 24 and
  // count.
  fingerUp = fingerDown;
}

}  // namespace tx
