/*
 * Runs the ShaftMaxMin measurement with six points that alternate between M and S, an order
 * RotatingShaft relies on.
 */
#include "programs/shaft_max_min/RunOut.h"

namespace tx {

using Pos = PenController::PenPositions;

void RunOut::Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings, tx::SensorDataSampler* sampler,
                   int startViewId) {
  ShaftMaxMin::Enter(camera, cameraTarget, settings, sampler, startViewId);
  saveFileName = "RunOut";
}

const std::vector<ShaftMaxMin::MeasurePoint>& RunOut::MeasurePoints() const {
  // Keep M at even and S at odd places: point 3 is CPL_S_HOR, and 3 % 2 = 1 selects SShaft.
  static const std::vector<MeasurePoint> points = {
      {Pos::CPL_M_VERT, {-20, 200}}, {Pos::CPL_S_VERT, {-50, 200}}, {Pos::CPL_M_HOR, {327, -175}},
      {Pos::CPL_S_HOR, {327, -175}}, {Pos::SHAFT_M, {280, 50}},     {Pos::SHAFT_S, {0, 50}},
  };
  return points;
}

ShaftRotationController* RunOut::RotatingShaft(int point) const {
  // The motor's points are the even ones.
  return (point % 2 == 0 ? MShaft : SShaft).get();
}

}  // namespace tx
