#pragma once
// One value of a rich-text value box: a single rich-text label the programs write.
#include "platform/Component.h"
#include "platform/Object.h"

namespace tx {

class Text;

class ZelmoSensorValueRich : public Component {
 public:
  Ref<Text> Value;
};

}  // namespace tx
