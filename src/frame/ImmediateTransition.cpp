/*
 * Jumps the camera inside Enter and again in the routine, whose 0.1 s wait keeps Finish from being
 * raised within Enter itself.
 */
#include "frame/ImmediateTransition.h"

#include "frame/CameraJump.h"

namespace tx {

void ImmediateTransition::Enter(Transform* camera, Transform* cameraTarget) {
  AppView::Enter(camera, cameraTarget);
  Jump();
  StartRoutine(Run());
}

void ImmediateTransition::Jump() {
  JumpCamera(_camera, _cameraTarget, resultingCameraPosition, resultingTargetPosition);
}

Routine ImmediateTransition::Run() {
  Jump();
  co_await WaitForSeconds{0.1};
  Finish();
}

}  // namespace tx
