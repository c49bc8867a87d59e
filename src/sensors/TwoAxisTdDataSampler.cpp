/*
 * Runs the two-axis cycle one command per call, with loopstate remembering which command comes
 * next.
 */
#include "sensors/TwoAxisTdDataSampler.h"

namespace tx {

std::vector<SensorDataSampler::SensorValues> TwoAxisTdDataSampler::GetSensorValues(int) const {
  return {EntryOf(sensor1.get(), true), EntryOf(sensor2.get(), true)};
}

bool TwoAxisTdDataSampler::sensorSampleLoop(bool) {
  if (comState() != ComStates::ACTIVE) return false;
  TdSensor* first = sensor1.get();
  TdSensor* second = sensor2.get();
  static const std::string readAll = Get(R) + ";" + Get(YX);
  // Without the first unit loopstate stands still, so the cycle resumes at the same step once that
  // unit connects.
  if (!IsConnected(first)) {
    if (IsConnected(second)) second->sendCommand(readAll, true);
    return true;
  }
  const int k = loopstate;
  loopstate = k + 1;
  // With both connected, steps 0 and 1 switch the lasers on; step 2 then reads the first unit and
  // step 3 the second, setting loopstate back to 2, so the lasers are not switched again.
  switch (k) {
    case 0:
      first->sendCommand(Set(laser_On), true);
      break;
    case 1:
      if (IsConnected(second)) second->sendCommand(Set(laser_On), true);
      else first->sendCommand(readAll, true);
      break;
    case 2:
      first->sendCommand(readAll, true);
      break;
    case 3:
      // Alternates between the units; without the second the first is polled on.
      loopstate = 2;
      (IsConnected(second) ? second : first)->sendCommand(readAll, true);
      break;
    default:
      loopstate = 0;
      break;
  }
  return true;
}

}  // namespace tx
