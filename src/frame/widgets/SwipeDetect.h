#pragma once
// Recognises swipes from the touches of each frame: a stroke that has moved more than
// SWIPE_THRESHOLD pixels, more along one axis than the other, raises OnSwipe with its
// direction and starts a new stroke where it is, so one long stroke can swipe several
// times. Positions are screen pixels, y up; equal movement on both axes never counts. A
// stroke that begins on a canvas drawn above the detector's own belongs to what lies there
// (a panel over the app), and is no swipe.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace tx {

class SwipeDetect : public Component {
 public:
  SwipeDetect() { UpdateOnlyWhenWoken(); }  // reads the touches of the tick
  enum class SwipeDirection : int { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

  Vector2 fingerDown;  // the latest touch position
  Vector2 fingerUp;    // where the current stroke started
  bool detectSwipeOnlyAfterRelease = false;
  float SWIPE_THRESHOLD = 20;
  Event<SwipeDirection> OnSwipe;

  void OnSwipeUp() { OnSwipe.Raise(SwipeDirection::UP); }
  void OnSwipeDown() { OnSwipe.Raise(SwipeDirection::DOWN); }
  void OnSwipeLeft() { OnSwipe.Raise(SwipeDirection::LEFT); }
  void OnSwipeRight() { OnSwipe.Raise(SwipeDirection::RIGHT); }

 protected:
  void Update() override;

 private:
  void CheckSwipe();
  [[nodiscard]] bool CoveredAt(Vector2 point) const;

  bool ignoring_ = false;  // the current stroke began on something above
};

}  // namespace tx
