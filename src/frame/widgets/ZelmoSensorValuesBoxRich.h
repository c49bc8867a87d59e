#pragma once
// One sensor's value box in rich text: name and device type labels and the value labels.
#include <vector>

#include "frame/widgets/ZelmoSensorValueRich.h"

namespace tx {

class ZelmoSensorValuesBoxRich : public Component {
 public:
  Ref<Text> sensorName;
  Ref<Text> deviceType;
  std::vector<Ref<ZelmoSensorValueRich>> SensorValues;
};

}  // namespace tx
