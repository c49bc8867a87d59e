#pragma once
// Bearing clearance with one pen next to each bearing, on the motor (M) and the driven
// machine (S) side: the pen is zeroed, the shaft is lifted with a bar (not turned), and
// the recorded range is the bearing's play.
#include "programs/shaft_max_min/ShaftMaxMin.h"

namespace tx {

class BearingClearance : public ShaftMaxMin {
 public:
  void Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings, tx::SensorDataSampler* sampler,
             int startViewId) override;
  [[nodiscard]] const std::vector<MeasurePoint>& MeasurePoints() const override;
};

}  // namespace tx
