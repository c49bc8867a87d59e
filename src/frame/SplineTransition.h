#pragma once
// A camera flight: the camera moves along one path and its target along another, between
// two fractions of the paths (0 the first anchor, 1 the last), linearly in scaled time,
// and the view finishes when the camera arrives. With reverse set the same flight runs
// backwards, from the end fraction to the start fraction.
#include "frame/AppView.h"

namespace tx {

class SplinePath;

class SplineTransition : public AppView {
 public:
  SplinePath* CameraSpline = nullptr;
  SplinePath* TargetSpline = nullptr;  // required
  bool reverse = false;
  float StartPercentage = 0;
  float EndPercentage = 1;
  float Duration = 1;  // seconds

  void Enter(Transform* camera, Transform* cameraTarget) override;
  [[nodiscard]] bool HidesSettingsButton() const override { return true; }
};

}  // namespace tx
