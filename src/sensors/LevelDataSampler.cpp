#include "sensors/LevelDataSampler.h"

#include "link/SensorProtocol.h"

namespace tx {
namespace {

// The request text is built on the first call and reused for every later one.
const std::string& ReadBoth() {
  static const std::string payload = protocol::Get(protocol::kYX);
  return payload;
}

std::vector<Sensor::SensorValue> ValuesOf(const LevelSensor& sensor) {
  return {{"a", sensor.getAdisp(), "mm/m"}, {"b", sensor.getBdisp(), "mm/m"}};
}

}  // namespace

// A sensor that is not connected keeps its entry, without values: what it last read is not live.
std::vector<SensorDataSampler::SensorValues> LevelDataSampler::GetSensorValues(int) const {
  std::vector<SensorValues> values;
  for (const LevelSensor* sensor : {sensor1.get(), sensor2.get()}) {
    if (!sensor) continue;
    SensorValues entry = LiveEntry(*sensor, ValuesOf(*sensor));
    entry.NoReply = entry.NoReply && IsConnected(sensor);
    values.push_back(std::move(entry));
  }
  return values;
}

bool LevelDataSampler::sensorSampleLoop(bool) {
  if (comState() != ComStates::ACTIVE) return false;
  AlternateStep(ReadBoth());
  return true;
}

void LevelDataSampler::zero() {
  if (sensor1) sensor1->zero();
  // The flag is set even when the first slot is empty.
  isZeroed = true;
}

// Drops the halving along with the zero, so both flags fall together.
void LevelDataSampler::unzero() {
  if (sensor1) {
    sensor1->unzero();
    sensor1->unhalf();
  }
  isZeroed = isHalfed = false;
}

void LevelDataSampler::half() {
  if (sensor1) sensor1->half();
  isHalfed = true;
}

void LevelDataSampler::unhalf() {
  if (sensor1) sensor1->unhalf();
  isHalfed = false;
}

void LevelDataSampler::onSensorConnectionChanged(Sensor*) {
  if (IsConnected(sensor1.get()) || IsConnected(sensor2.get())) sensorSampleLoop(false);
}

// Adds a listener beyond the base wiring; UnwireSlot must remove the same one, or a released slot
// would keep reporting here.
void LevelDataSampler::WireSlot(Sensor* sensor) {
  SensorDataSampler::WireSlot(sensor);
  if (auto* level = dynamic_cast<LevelSensor*>(sensor)) level->OnUpdatedMinMax.Add(this, &SensorDataSampler::updatedValue);
}

void LevelDataSampler::UnwireSlot(Sensor* sensor) {
  SensorDataSampler::UnwireSlot(sensor);
  if (auto* level = dynamic_cast<LevelSensor*>(sensor))
    level->OnUpdatedMinMax.Remove(this, &SensorDataSampler::updatedValue);
}

}  // namespace tx
