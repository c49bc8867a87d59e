#pragma once
// Puts the camera target and then the camera where two marker transforms say: world
// position and rotation equal to each marker's local position and rotation.
namespace tx {

class Transform;

void JumpCamera(Transform* camera, Transform* cameraTarget, const Transform* resultingCameraPosition,
                const Transform* resultingTargetPosition);

}  // namespace tx
