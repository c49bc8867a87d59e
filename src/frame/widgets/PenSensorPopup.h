#pragma once
// A popup that appears by itself for the pen sampler's first sensor: it is shown when its
// cause arises while it is armed (INACTIVE), and hidden and armed again once the cause has
// cleared, so a dismissed popup stays away until then.
#include "frame/widgets/ZelmoAbPopup.h"

namespace tx {

class Sensor;
class SensorDataSampler;

class PenSensorPopup : public ZelmoAbPopup {
 public:
  // Must be the pen sampler; with another kind the popup does not react.
  Ref<SensorDataSampler> SensorData;

 protected:
  // The pen sampler's Sensor1; null when SensorData is not a pen sampler.
  [[nodiscard]] Sensor* PenSensor() const;
  // Shows an armed popup when `cause`; otherwise, when `cleared`, arms it again and hides it.
  void Evaluate(bool cause, bool cleared);
};

}  // namespace tx
