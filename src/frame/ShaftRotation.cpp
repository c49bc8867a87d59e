/*
 * Entry starts the turn, and its completion callback holds a Ref to the view, so a view that is
 * gone by then is not finished.
 */
#include "frame/ShaftRotation.h"

#include "platform/tween/Tween.h"

namespace tx {

void ShaftRotation::Enter(Transform* camera, Transform* cameraTarget) {
  AppView::Enter(camera, cameraTarget);
  if (!shaft) return;
  Ref<AppView> self(this);
  Tween::Rotate(*shaft, {1, 0, 0}, targetRotation, Duration).OnComplete([self] {
    if (self) self->Finish();
  });
}

}  // namespace tx
