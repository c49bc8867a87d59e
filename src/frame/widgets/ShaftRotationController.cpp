/*
 * Advances a stored angle each frame and sets the rotation from it, replacing whatever rotation
 * was there.
 */
#include "frame/widgets/ShaftRotationController.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Transform.h"

namespace tx {

void ShaftRotationController::Update() {
  // One revolution a minute is 360 / 60 = 6 degrees a second.
  const double step = engine().time().deltaTime() * 6.0 * speed;
  // Wrapping after ten full turns keeps the float small without a visible jump.
  shaftRotation = static_cast<float>(std::fmod(shaftRotation + step, 3600.0));
  transform().SetRotation(Quaternion::Euler({shaftRotation, 0, 0}));
}

}  // namespace tx
