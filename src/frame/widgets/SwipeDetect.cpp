/*
 * Update records where a stroke began and where the finger is now, and CheckSwipe raises a
 * direction once the distance between them is large and clear enough.
 */
#include "frame/widgets/SwipeDetect.h"

#include <cmath>

#include "platform/input/TouchInput.h"

namespace tx {

void SwipeDetect::Update() {
  for (const Touch& touch : TouchInput::Of(engine()).touches()) {
    switch (touch.phase) {
      case TouchPhase::Began:
        fingerUp = fingerDown = touch.position;
        break;
      case TouchPhase::Moved:
        // In this mode the stroke is judged only when the finger lifts.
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
