#pragma once
// The TD sampler for two-axis units (Y, X and the angle R). Its cycle switches both
// lasers on, first then second, and then asks the units in turn for R, Y and X. A single
// connected unit keeps being polled.
#include <vector>

#include "sensors/TdDataSampler.h"

namespace tx {

class TwoAxisTdDataSampler : public TdDataSampler {
 public:
  // Two entries, first unit first: {"Y", mm}, {"X", mm} and {"R", deg}; averageCount is not used.
  [[nodiscard]] std::vector<SensorValues> GetSensorValues(int averageCount) const override;
  bool sensorSampleLoop(bool force) override;
};

}  // namespace tx
