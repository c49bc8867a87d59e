#pragma once
// A view that jumps the camera at once and finishes 0.1 s later.
#include "frame/AppView.h"

namespace tx {

class ImmediateTransition : public AppView {
 public:
  Transform* resultingCameraPosition = nullptr;
  Transform* resultingTargetPosition = nullptr;

  void Enter(Transform* camera, Transform* cameraTarget) override;

 private:
  void Jump();
  Routine Run();
};

}  // namespace tx
