#pragma once
// One labelled value in a value box: the labels the programs write a reading into.
#include "platform/Component.h"
#include "platform/Object.h"

namespace tx {

class Image;
class Text;

class ZelmoSensorValue : public Component {
 public:
  Ref<Text> Label;
  Ref<Text> Value;
  Ref<Text> Unit;
  Ref<Image> Background;
};

}  // namespace tx
