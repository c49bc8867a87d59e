#pragma once
// The TD sampler for one-axis units (Y and the angle R). Its cycle switches the lasers in
// a fixed order, takes a shutter step and a background reading of Y on each unit, and asks
// each unit in turn for its readings. A single connected unit keeps being polled.
#include <vector>

#include "sensors/TdDataSampler.h"

namespace tx {

class OneAxisTdDataSampler : public TdDataSampler {
 public:
  // Two entries, first unit first: {"Y", mm} and {"R", deg}; averageCount is not used.
  [[nodiscard]] std::vector<SensorValues> GetSensorValues(int averageCount) const override;
  bool sensorSampleLoop(bool force) override;
  // A unit answers two of the cycle's four repeating rows, and reads Y in one of them.
  [[nodiscard]] double ReplyIntervalSeconds() const override { return 0.4; }
  // Starts the cycle over at row 0 with one step.
  void RestartSampleLoop();

 private:
  bool SendRow(int row);
};

}  // namespace tx
