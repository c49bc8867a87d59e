#include "platform/Camera.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"

namespace tx {

Vector3 Camera::WorldToView(Vector3 world) const {
  return transform().rotation().Inverse() * (world - transform().position());
}

std::optional<Vector3> Camera::ViewToScreen(Vector3 v, Vector2 screen) const {
  if (v.z < nearClip_) return std::nullopt;
  // The field of view spans the height of the 1280 x 720 frame the UI fits on the screen, so
  // a narrower screen (4:3, portrait) shows more around the picture instead of less of it.
  const float frameHeight = Canvas::kReferenceHeight * Canvas::ScaleFor(screen);
  const float focal = (frameHeight / 2) / std::tan(fieldOfView_ * kDeg2Rad / 2);
  return Vector3{screen.x / 2 + focal * v.x / v.z, screen.y / 2 + focal * v.y / v.z, v.z};
}

Camera* Camera::Main(const Engine& engine) {
  for (Camera* c : engine.FindObjectsOfType<Camera>())
    if (c->enabled()) return c;
  return nullptr;
}

}  // namespace tx
