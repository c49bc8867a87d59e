#pragma once
// The popup that warns that the pen sensor's battery is low: it appears below 20 %, stays
// (or stays dismissed) up to 50 % and is armed again above 50 %.
#include "frame/widgets/PenSensorPopup.h"

namespace tx {

class LowBatteryPopup : public PenSensorPopup {
 public:
  static constexpr int kWarnBelow = 20;
  static constexpr int kRearmAbove = 50;

  // Listener of the sampler's OnUpdatedBatteryValue.
  void EvalPopup();

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace tx
