/*
 * Runs the ShaftMaxMin measurement with two points, the M bearing and then the S bearing.
 */
#include "programs/shaft_max_min/BearingClearance.h"

namespace tx {

using Pos = PenController::PenPositions;

void BearingClearance::Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings,
                             tx::SensorDataSampler* sampler, int startViewId) {
  ShaftMaxMin::Enter(camera, cameraTarget, settings, sampler, startViewId);
  // Set after the base's Enter, so this name stands whatever the base does there.
  saveFileName = "BearingClearance";
}

const std::vector<ShaftMaxMin::MeasurePoint>& BearingClearance::MeasurePoints() const {
  static const std::vector<MeasurePoint> points = {{Pos::BEARING_M, {-20, 200}}, {Pos::BEARING_S, {80, 200}}};
  return points;
}

}  // namespace tx
