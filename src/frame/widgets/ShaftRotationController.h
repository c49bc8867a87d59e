#pragma once
// Turns a shaft model about the world x axis while the component is enabled; speed is in
// revolutions per minute (10: 60 degrees a second).
#include "platform/Component.h"

namespace tx {

class ShaftRotationController : public Component {
 public:
  float shaftRotation = 0;  // degrees
  int speed = 10;

 protected:
  void Update() override;
};

}  // namespace tx
