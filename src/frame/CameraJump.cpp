/*
 * Copies one marker's pose to the camera target and the other's to the camera; the two halves are
 * independent, so a missing transform skips only its own half.
 */
#include "frame/CameraJump.h"

#include "platform/Transform.h"

namespace tx {

void JumpCamera(Transform* camera, Transform* cameraTarget, const Transform* resultingCameraPosition,
                const Transform* resultingTargetPosition) {
  if (cameraTarget && resultingTargetPosition) {
    cameraTarget->SetPosition(resultingTargetPosition->localPosition());
    cameraTarget->SetRotation(resultingTargetPosition->localRotation());
  }
  if (camera && resultingCameraPosition) {
    camera->SetPosition(resultingCameraPosition->localPosition());
    camera->SetRotation(resultingCameraPosition->localRotation());
  }
}

}  // namespace tx
