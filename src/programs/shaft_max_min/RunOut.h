#pragma once
// Run-out of the coupling and the shafts with one pen, at six points: the coupling rim of
// the motor (M) and the driven machine (S), their faces, and both shafts. The shaft of the
// point's side turns while the point records.
#include "programs/shaft_max_min/ShaftMaxMin.h"

namespace tx {

class RunOut : public ShaftMaxMin {
 public:
  Ref<ShaftRotationController> MShaft;
  Ref<ShaftRotationController> SShaft;

  void Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings, tx::SensorDataSampler* sampler,
             int startViewId) override;
  [[nodiscard]] const std::vector<MeasurePoint>& MeasurePoints() const override;
  [[nodiscard]] ShaftRotationController* RotatingShaft(int point) const override;
};

}  // namespace tx
