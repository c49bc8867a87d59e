#pragma once
// A view that moves the camera unseen: its panel (a full-screen image, normally black)
// fades in, the camera jumps while the screen is black, the panel fades out again, and the
// view finishes. With the default 0.5 s: black at 0.5 s, jump at 0.7 s, picture back at
// 1.2 s, finished at 1.3 s.
#include "frame/AppView.h"

namespace tx {

class FadeToBlackTransition : public AppView {
 public:
  float duration = 0.5f;  // of each fade, seconds
  Transform* resultingCameraPosition = nullptr;
  Transform* resultingTargetPosition = nullptr;

  void Enter(Transform* camera, Transform* cameraTarget) override;
  [[nodiscard]] bool HidesSettingsButton() const override { return true; }

 private:
  Routine Run();
};

}  // namespace tx
