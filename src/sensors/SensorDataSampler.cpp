/*
 * Keeps a reply-driven polling loop going for two slots. Starting or resuming sends one command,
 * and the slot's OnReceivedMessage then calls sendNextMessage, which runs the kind's next step.
 * Stopping only changes the state, so a late reply still calls sensorSampleLoop and the kind's
 * step has to check comState itself. The slots have to be wired before the first step, or no reply
 * carries the loop on.
 */
#include "sensors/SensorDataSampler.h"

#include "link/BluetoothConnection.h"

namespace tx {

bool SensorDataSampler::anyConnectedSensors() const { return IsConnected(Sensor1()) || IsConnected(Sensor2()); }

void SensorDataSampler::updatedValue() { OnUpdatedValue.Raise(); }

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
  // The state is set before the step, because a kind's step may send nothing unless it is ACTIVE.
  _comState = ComStates::ACTIVE;
  loopstate = 0;
  sensorSampleLoop(false);
  return true;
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
    // Saved before the state changes, so a resume restarts only a loop that was running at the
    // pause.
    comStateStateHolder = _comState;
    if (_comState == ComStates::ACTIVE) _comState = ComStates::INACTIVE;
  } else if (_comState == ComStates::INACTIVE && comStateStateHolder == ComStates::ACTIVE) {
    _comState = ComStates::ACTIVE;
    loopstate = 0;
    sensorSampleLoop(false);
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
  // The cast picks the overload without a parameter; Remove has to name the same one.
  sensor->OnReceivedMessage.Add(this, static_cast<void (SensorDataSampler::*)()>(&SensorDataSampler::sendNextMessage));
  sensor->OnUpdatedValue.Add(this, &SensorDataSampler::updatedValue);
  sensor->OnUpdatedBattery.Add(this, &SensorDataSampler::updatedBatteryValue);
  sensor->OnConnectionChanged.Add(this, &SensorDataSampler::onSensorConnectionChanged);
}

void SensorDataSampler::UnwireSlot(Sensor* sensor) {
  sensor->OnReceivedMessage.Remove(this, static_cast<void (SensorDataSampler::*)()>(&SensorDataSampler::sendNextMessage));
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
