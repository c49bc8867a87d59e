#pragma once
// A row that slides aside when swiped left over it (by Offset, to uncover what lies
// beneath, such as a delete button) and slides back when swiped right. A swipe counts for
// the row when the finger is within the 70 pixels below the row's reference point.
#include "frame/widgets/SwipeDetect.h"
#include "platform/Object.h"

namespace tx {

class SceneObject;

class SwipableRow : public SwipeDetect {
 public:
  static constexpr float kRowReach = 70;

  Ref<SceneObject> MovableTarget;
  float Offset = 0;
  float MoveTime = 0.1f;  // seconds
  bool isOffset = false;
  float originalPos = 0;  // the target's local x when the row started

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnOwnSwipe(SwipeDirection direction);
  void MoveTo(float x);
};

}  // namespace tx
