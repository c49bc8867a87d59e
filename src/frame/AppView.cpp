/*
 * Keeps the two transforms from Enter so that LateUpdate can aim the camera until Exit clears
 * Enabled; Finish only raises the event and leaves the exit to its listener.
 */
#include "frame/AppView.h"

#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace tx {

void AppView::Enter(Transform* camera, Transform* cameraTarget) {
  _camera = camera;
  _cameraTarget = cameraTarget;
  if (GUIPanel) GUIPanel->SetActive(true);
  Enabled = true;
}

void AppView::Exit() {
  Enabled = false;
  if (GUIPanel) GUIPanel->SetActive(false);
}

void AppView::Finish() {
  if (OnFinished.HasListeners()) OnFinished.Raise(id);
}

void AppView::LateUpdate() {
  if (Enabled && _camera && _cameraTarget) _camera->LookAt(_cameraTarget->position());
}

}  // namespace tx
