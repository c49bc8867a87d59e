#include "sensors/TdDataSampler.h"

#include <limits>

namespace tx {

void TdDataSampler::onSensorConnectionChanged(Sensor* sensor) {
  // With one unit still awaiting a reply, a step here would start a second chain of commands
  // beside the one that reply continues.
  if ((IsConnected(sensor1.get()) || IsConnected(sensor2.get())) && !StepAwaited()) sensorSampleLoop(false);
  OnConnectionChanged.Raise();
}

SensorDataSampler::SensorValues TdDataSampler::EntryOf(const TdSensor* unit, bool withX) const {
  SensorValues entry;
  if (IsConnected(unit)) {
    std::vector<Sensor::SensorValue> values{GetUpdatedSensorValue(Y, unit->getYdisp(), mm_unit)};
    if (withX) values.push_back(GetUpdatedSensorValue(X, unit->getXdisp(), mm_unit));
    values.push_back(GetUpdatedSensorValue(R, unit->getRdisp(), deg_unit));
    entry = LiveEntry(*unit, std::move(values));
  } else {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    entry.SensorName = kMissingSensorName;
    entry.Values.push_back(GetUpdatedSensorValue(Y, nan, mm_unit));
    if (withX) entry.Values.push_back(GetUpdatedSensorValue(X, nan, mm_unit));
    entry.Values.push_back(GetUpdatedSensorValue(R, nan, mm_unit));
  }
  return entry;
}

}  // namespace tx
