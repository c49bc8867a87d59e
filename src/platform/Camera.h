#pragma once
// The scene camera: a perspective view from its object's position along its forward
// axis (+z), with a vertical field of view over the height of the 1280 x 720 frame that
// fits the screen (the UI's reference size). It projects world points to screen pixels
// (origin bottom left, y up) for the renderer and for code that places UI over 3-D.
#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"

namespace tx {

class Engine;

class Camera : public Component {
 public:
  float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float degrees) { SetDrawn(fieldOfView_, degrees); }
  float nearClip() const { return nearClip_; }
  void SetNearClip(float distance) { SetDrawn(nearClip_, distance); }
  float farClip() const { return farClip_; }
  void SetFarClip(float distance) { SetDrawn(farClip_, distance); }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color color) { SetDrawn(background_, color); }

  // A world point in the camera's frame: x right, y up, z the distance ahead.
  Vector3 WorldToView(Vector3 world) const;
  // A point of the camera's frame on a screen of that size: pixels, y up; z is kept as
  // the depth. None for points closer than the near clip.
  std::optional<Vector3> ViewToScreen(Vector3 view, Vector2 screen) const;
  std::optional<Vector3> WorldToScreenPoint(Vector3 world, Vector2 screen) const {
    return ViewToScreen(WorldToView(world), screen);
  }

  // The first enabled camera of an active object, or null.
  static Camera* Main(const Engine& engine);

 private:
  float fieldOfView_ = 60;
  float nearClip_ = 0.1f;
  float farClip_ = 1000;
  Color background_ = Color::FromRgb(0x3A3F47);
};

}  // namespace tx
