/*
 * Runs the hidden camera move as one coroutine that times both fades by waiting, not by their
 * callbacks.
 */
#include "frame/FadeToBlackTransition.h"

#include "frame/AlphaFade.h"
#include "frame/CameraJump.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"

namespace tx {

void FadeToBlackTransition::Enter(Transform* camera, Transform* cameraTarget) {
  AppView::Enter(camera, cameraTarget);
  StartRoutine(Run());
}

Routine FadeToBlackTransition::Run() {
  Ref<Image> panel = GUIPanel ? GUIPanel->GetComponent<Image>() : nullptr;
  StartRoutine(AlphaFade(engine(), panel, duration, FadeDirection::In));
  // A fade ends on the first frame at or past duration, so the extra time leaves it room to
  // finish.
  co_await WaitForSeconds{duration + 0.2};
  JumpCamera(_camera, _cameraTarget, resultingCameraPosition, resultingTargetPosition);
  StartRoutine(AlphaFade(engine(), panel, duration, FadeDirection::Out));
  co_await WaitForSeconds{duration + 0.1};
  Finish();
}

}  // namespace tx
