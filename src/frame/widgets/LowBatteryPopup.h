#pragma once
// The popup that warns that the pen sensor's battery is low: it appears below 20 %, stays
// (or stays dismissed) up to 50 % and is armed again above 50 %.
#include "frame/widgets/ZelmoAbPopup.h"

namespace tx {

class SensorDataSampler;

class LowBatteryPopup : public ZelmoAbPopup {
 public:
  static constexpr int kWarnBelow = 20;
  static constexpr int kRearmAbove = 50;

  // Must be the pen sampler; with another kind the popup does not react.
  Ref<SensorDataSampler> SensorData;

  // Listener of the sampler's OnUpdatedBatteryValue.
  void EvalPopup();

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace tx
