/*
 * Places the target on an end anchor of its path, then starts two tweens of equal duration; the
 * camera's tween alone carries the callback that finishes the view.
 */
#include "frame/SplineTransition.h"

#include <utility>

#include "platform/Transform.h"
#include "platform/tween/SplinePath.h"
#include "platform/tween/Tween.h"

namespace tx {

void SplineTransition::Enter(Transform* camera, Transform* cameraTarget) {
  AppView::Enter(camera, cameraTarget);
  if (!TargetSpline || !camera || !cameraTarget) return;
  const std::size_t anchors = TargetSpline->anchorCount();
  // A path of 5 anchors starts at index 4 in reverse; the count check keeps anchors - 1 from
  // wrapping round when there are none.
  if (anchors > 0) cameraTarget->SetPosition(TargetSpline->AnchorWorldPosition(reverse ? anchors - 1 : 0));

  float from = StartPercentage, to = EndPercentage;
  if (reverse) std::swap(from, to);
  if (CameraSpline) {
    Ref<AppView> self(this);
    Tween::MoveAlongPath(*camera, *CameraSpline, from, to, Duration).OnComplete([self] {
      if (self) self->Finish();
    });
  }
  Tween::MoveAlongPath(*cameraTarget, *TargetSpline, from, to, Duration);
}

}  // namespace tx
