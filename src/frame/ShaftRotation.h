#pragma once
// A view that turns a shaft model by an angle about its own x axis, linearly in scaled
// time, and finishes when the turn is done.
#include "frame/AppView.h"

namespace tx {

class ShaftRotation : public AppView {
 public:
  Transform* shaft = nullptr;
  float targetRotation = 0;  // degrees, relative to where the shaft stands
  float Duration = 1;        // seconds

  void Enter(Transform* camera, Transform* cameraTarget) override;
};

}  // namespace tx
