#pragma once
// One sensor's value box: its name and its labelled values, which the programs fill.
#include <vector>

#include "frame/widgets/ZelmoSensorValue.h"

namespace tx {

class ZelmoSensorValuesBox : public Component {
 public:
  Ref<Text> SensorName;
  std::vector<Ref<ZelmoSensorValue>> SensorValues;
};

}  // namespace tx
