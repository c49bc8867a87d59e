#include "sensors/SensorDataSampler.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "link/BluetoothConnection.h"
#include "platform/Engine.h"

namespace tx {

bool SensorDataSampler::anyConnectedSensors() const { return IsConnected(Sensor1()) || IsConnected(Sensor2()); }

void SensorDataSampler::updatedValue() { OnUpdatedValue.Raise(); }

double SensorDataSampler::Now() const { return engine().time().time(); }

double SensorDataSampler::StaleAt(const Sensor& sensor) const {
  return std::max(sensor.lastReadingAt(), loopStartedAt_) + ReplyIntervalSeconds() + kStaleMarginSeconds;
}

bool SensorDataSampler::IsFresh(const Sensor* sensor) const { return IsConnected(sensor) && Now() <= StaleAt(*sensor); }

// A unit that lost its replies goes first: its partner may be stale only because the loop
// waits for the silent one.
const Sensor* SensorDataSampler::SilentSensor() const {
  const Sensor* stale = nullptr;
  for (const Sensor* sensor : {Sensor1(), Sensor2()}) {
    if (!IsConnected(sensor) || IsFresh(sensor)) continue;
    if (sensor->missedReplies() > 0) return sensor;
    if (!stale) stale = sensor;
  }
  return stale;
}

std::string SensorDataSampler::ReadingCause(const Sensor* sensor) const {
  if (!IsConnected(sensor)) return "not connected";
  if (!IsFresh(sensor)) return "no reply";
  switch (sensor->readingFault()) {
    case Sensor::ReadingFault::garbled:
      return "garbled reply";
    case Sensor::ReadingFault::outOfRange:
      return sensor->OutOfRangeCause();
    case Sensor::ReadingFault::none:
      break;
  }
  return "";
}

std::string SensorDataSampler::NoReadingHint(const Sensor* sensor, const std::string& who) const {
  std::string sentence = who;
  if (!sentence.empty()) sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
  const std::string cause = ReadingCause(sensor);
  if (cause == "not connected") return sentence + " is not connected: wait until it connects again.";
  if (cause == "no reply") return sentence + " does not reply: keep it switched on and within reach.";
  if (cause == "garbled reply") return sentence + " sends garbled replies: bring the tablet closer to it.";
  if (cause == "out of range") return sentence + " reads out of range: bring it back into its measuring range.";
  if (cause.empty()) return "No reading from " + who + " yet: wait a moment.";
  return "No reading from " + who + ": bring its beam onto the detector.";
}

SensorDataSampler::SensorValues SensorDataSampler::LiveEntry(const Sensor& sensor,
                                                             std::vector<Sensor::SensorValue> values) const {
  SensorValues entry{sensor.btName, std::move(values)};
  if (!IsFresh(&sensor)) {
    entry.NoReply = true;
    for (Sensor::SensorValue& value : entry.Values) value.Value = std::numeric_limits<float>::quiet_NaN();
  }
  return entry;
}

void SensorDataSampler::Update() {
  bool changed = false;
  double nextStale = std::numeric_limits<double>::infinity();
  const Sensor* slots[2] = {Sensor1(), Sensor2()};
  for (int i = 0; i < 2; ++i) {
    const bool fresh = IsFresh(slots[i]);
    changed = changed || (fresh != fresh_[i] && IsConnected(slots[i]));
    fresh_[i] = fresh;
    if (fresh) nextStale = std::min(nextStale, StaleAt(*slots[i]));
  }
  if (std::isfinite(nextStale)) engine().WakeIn(nextStale - Now() + 0.01);
  if (changed) OnUpdatedValue.Raise();
}

bool SensorDataSampler::StepAwaited() const {
  for (const Sensor* sensor : {Sensor1(), Sensor2()})
    if (sensor && sensor->awaitingReply()) return true;
  return false;
}

void SensorDataSampler::OnSlotReplied() {
  if (!StepAwaited()) sensorSampleLoop(false);
}

// With both connected, step 0 goes to the first and step 1 to the second. With only the second
// connected, loopstate is back at 0 after each call.
void SensorDataSampler::AlternateStep(const std::string& payload) {
  Sensor* first = Sensor1();
  Sensor* second = Sensor2();
  if (loopstate == 0) {
    loopstate = 1;
    if (IsConnected(first)) {
      first->sendCommand(payload, true);
      return;
    }
  }
  loopstate = 0;
  if (IsConnected(second)) second->sendCommand(payload, true);
  else if (IsConnected(first)) first->sendCommand(payload, true);
}

bool SensorDataSampler::StartMeasureLoop() {
  if (_comState != ComStates::INACTIVE) return false;
  StartLoopFromTheTop();
  return true;
}

void SensorDataSampler::StartLoopFromTheTop() {
  _comState = ComStates::ACTIVE;
  loopstate = 0;
  loopStartedAt_ = Now();
  sensorSampleLoop(false);
}

bool SensorDataSampler::StopMeasureLoop() {
  if (_comState != ComStates::ACTIVE) return false;
  _comState = ComStates::INACTIVE;
  return true;
}

Routine SensorDataSampler::delayedmessagesend(bool force) {
  co_await WaitForSeconds{0.25};
  sensorSampleLoop(force);
}

void SensorDataSampler::OnApplicationPause(bool paused) {
  if (paused) {
    comStateStateHolder = _comState;
    if (_comState == ComStates::ACTIVE) _comState = ComStates::INACTIVE;
  } else if (_comState == ComStates::INACTIVE && comStateStateHolder == ComStates::ACTIVE) {
    StartLoopFromTheTop();
  }
}

void SensorDataSampler::StopActiveLoop() {
  if (_comState == ComStates::ACTIVE) _comState = ComStates::INACTIVE;
}

void SensorDataSampler::OnDisable() { StopActiveLoop(); }

void SensorDataSampler::OnApplicationQuit() { StopActiveLoop(); }

void SensorDataSampler::OnDestroy() {
  StopActiveLoop();
  for (Sensor* sensor : {Sensor1(), Sensor2()})
    if (sensor) UnwireSlot(sensor);
}

void SensorDataSampler::WireSlot(Sensor* sensor) {
  sensor->OnReceivedMessage.Add(this, &SensorDataSampler::OnSlotReplied);
  sensor->OnUpdatedValue.Add(this, &SensorDataSampler::updatedValue);
  sensor->OnUpdatedBattery.Add(this, &SensorDataSampler::updatedBatteryValue);
  sensor->OnConnectionChanged.Add(this, &SensorDataSampler::onSensorConnectionChanged);
}

void SensorDataSampler::UnwireSlot(Sensor* sensor) {
  sensor->OnReceivedMessage.Remove(this, &SensorDataSampler::OnSlotReplied);
  sensor->OnUpdatedValue.Remove(this, &SensorDataSampler::updatedValue);
  sensor->OnUpdatedBattery.Remove(this, &SensorDataSampler::updatedBatteryValue);
  sensor->OnConnectionChanged.Remove(this, &SensorDataSampler::onSensorConnectionChanged);
}

void SensorDataSampler::WireSlots() {
  Sensor* first = Sensor1();
  Sensor* second = Sensor2();
  for (Sensor* sensor : {first, second})
    if (sensor) WireSlot(sensor);
  if (first && first->btConnection) {
    first->btConnection->RegisterSensor(first);
    if (second) first->btConnection->RegisterSensor(second);
  }
}

}  // namespace tx
