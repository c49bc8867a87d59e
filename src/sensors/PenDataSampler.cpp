#include "sensors/PenDataSampler.h"

#include <limits>

#include "link/BluetoothConnection.h"
#include "link/SensorProtocol.h"

namespace tx {
namespace {

const std::string& ReadD() {
  static const std::string payload = protocol::Get(protocol::kY);
  return payload;
}

SensorDataSampler::SensorValues Missing() {
  return {SensorDataSampler::kMissingSensorName, {{"d", std::numeric_limits<float>::quiet_NaN(), "mm"}}};
}

}  // namespace

void PenDataSampler::Start() {
  primarySensor = sensor1;
  secondarySensor = sensor2;
  WireSlots();
}

// Asks through the first slot, or the second when the first is empty; without a pen or its
// connection the answer is false.
bool PenDataSampler::SelectionHoldsMoreThanOne() const {
  const PenSensor* any = sensor1 ? sensor1.get() : sensor2.get();
  return any && any->btConnection && any->btConnection->SelectedSensors.size() > 1;
}

std::vector<SensorDataSampler::SensorValues> PenDataSampler::GetSensorValues(int averageCount) const {
  std::vector<SensorValues> values;
  const auto entry = [&](const PenSensor& pen) {
    return LiveEntry(pen, {{"d", pen.getdDisp(averageCount), "mm"}});
  };
  if (const PenSensor* primary = primarySensor.get())
    values.push_back(IsConnected(primary) ? entry(*primary) : Missing());
  if (const PenSensor* secondary = secondarySensor.get()) {
    if (IsConnected(secondary)) values.push_back(entry(*secondary));
    else if (SelectionHoldsMoreThanOne()) values.push_back(Missing());
  }
  return values;
}

bool PenDataSampler::sensorSampleLoop(bool force) {
  if (comState() != ComStates::ACTIVE && !force) return false;
  AlternateStep(ReadD());
  return true;
}

void PenDataSampler::onSensorConnectionChanged(Sensor*) {
  PenSensor* first = sensor1.get();
  PenSensor* second = sensor2.get();
  // Forced, so that a step runs even while the communication state is not ACTIVE.
  if (IsConnected(first) || IsConnected(second)) sensorSampleLoop(true);
  // A primary pen that is still connected keeps its place, so a second pen joining does not
  // reorder the values. With neither connected, the last order stays.
  if (!IsConnected(primarySensor.get())) {
    if (IsConnected(first)) {
      primarySensor = first;
      secondarySensor = second;
    } else if (IsConnected(second)) {
      primarySensor = second;
      secondarySensor = first;
    }
  }
  OnConnectionChanged.Raise();
}

bool PenDataSampler::StartMinMax(int seconds) {
  if (!IsConnected(sensor1.get()) && !IsConnected(sensor2.get())) return false;
  StopRoutine(capture_);
  capture_ = StartRoutine(CaptureMinMax(seconds));
  return true;
}

Routine PenDataSampler::CaptureMinMax(int seconds) {
  co_await WaitForSeconds{kTriggerDelaySeconds};
  for (PenSensor* pen : {sensor1.get(), sensor2.get()})
    if (IsConnected(pen)) pen->startMinMax(seconds);
  // With seconds = 10 the trigger goes out after about 0.3 s and the first pen is asked at about
  // 10.3 s, then every 0.3 s until its handler reads a result and clears waitingforminmax.
  co_await WaitForSeconds{static_cast<double>(seconds)};
  // Handles are read afresh after every wait: a slot may be gone by then.
  while (IsConnected(sensor1.get()) && sensor1->waitingforminmax) {
    sensor1->searchMinMaxResult();
    co_await WaitForSeconds{kTriggerDelaySeconds};
  }
  if (IsConnected(sensor2.get())) sensor2->searchMinMaxResult();
}

double PenDataSampler::GetMinMax() const {
  const PenSensor* primary = primarySensor.get();
  return primary ? primary->GetMinMaxDelta() : std::numeric_limits<double>::quiet_NaN();
}

void PenDataSampler::WireSlot(Sensor* sensor) {
  SensorDataSampler::WireSlot(sensor);
  if (auto* pen = dynamic_cast<PenSensor*>(sensor)) pen->OnUpdatedMinMax.Add(this, &PenDataSampler::updatedMinMax);
}

void PenDataSampler::UnwireSlot(Sensor* sensor) {
  SensorDataSampler::UnwireSlot(sensor);
  if (auto* pen = dynamic_cast<PenSensor*>(sensor)) pen->OnUpdatedMinMax.Remove(this, &PenDataSampler::updatedMinMax);
}

}  // namespace tx
