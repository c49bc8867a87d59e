#pragma once
// The base of the data samplers: a sampler owns two sensor slots, keeps them polled while
// a program wants values and offers one view of them: events when values, battery,
// connection or min/max results change, and the current values of both sensors as
// labelled numbers. Polling is driven by replies: each step of the sample loop sends one
// command to one slot, and that slot's reply runs the next step.
//
// The slots are scene components; the sampler holds them by handles. Main thread only.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"
#include "sensors/Sensor.h"

namespace tx {

class SensorDataSampler : public Component {
 public:
  enum class ComStates : int { INACTIVE = 0, INITIATING = 1 /* never set */, ACTIVE = 2 };

  // One sensor's readings: its device name ("-----" for a missing sensor) and values.
  struct SensorValues {
    std::string SensorName;
    std::vector<Sensor::SensorValue> Values;
  };

  static constexpr const char* kMissingSensorName = "-----";

  // --- events
  Event<const std::string&> OnSamplingFinished;  // never raised
  Event<> OnUpdatedValue;
  Event<> OnUpdatedBatteryValue;
  Event<> OnConnectionChanged;
  Event<> OnUpdatedMinMax;

  int loopstate = 0;  // step counter of the sample loop; each kind gives it its meaning
  ComStates comStateStateHolder = ComStates::INACTIVE;  // comState saved on pause

  // --- the state (property)
  ComStates comState() const { return _comState; }
  void comState(ComStates state) { _comState = state; }

  // --- the two slots, typed by each kind; writing a slot of another kind stores null
  virtual Sensor* Sensor1() const = 0;
  virtual void Sensor1(Sensor* sensor) = 0;
  virtual Sensor* Sensor2() const = 0;
  virtual void Sensor2(Sensor* sensor) = 0;
  // Either slot is set and connected.
  virtual bool anyConnectedSensors() const;

  // A new list, one entry per reported slot, first slot first; averageCount is the number
  // of newest readings to average where a kind averages.
  [[nodiscard]] virtual std::vector<SensorValues> GetSensorValues(int averageCount) const = 0;
  virtual void updatedValue();
  // One step of the loop; the base sends nothing.
  virtual bool sensorSampleLoop(bool force) { return false; }

  // INACTIVE → ACTIVE with loopstate 0 and one step; false when not INACTIVE.
  bool StartMeasureLoop();
  // ACTIVE → INACTIVE; false when not ACTIVE. A command in flight is not recalled.
  bool StopMeasureLoop();
  void sendNextMessage() { sensorSampleLoop(false); }
  void sendNextMessage(bool force) { sensorSampleLoop(force); }
  void updatedBatteryValue() { OnUpdatedBatteryValue.Raise(); }
  // Waits 0.25 s, then runs one step.
  Routine delayedmessagesend(bool force);

 protected:
  void OnApplicationPause(bool paused) override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  // Listener of each slot's OnConnectionChanged; each kind defines it.
  virtual void onSensorConnectionChanged(Sensor* sensor) {}
  // Start wiring: listens to each set slot and registers both with the connection manager.
  void WireSlots();
  // Removes what WireSlots added to a slot.
  virtual void UnwireSlot(Sensor* sensor);
  // Adds this sampler's listeners to one slot.
  virtual void WireSlot(Sensor* sensor);

  static bool IsConnected(const Sensor* sensor) { return sensor && sensor->isConnected(); }
  // The alternating step of the level and pen loops, sending the payload with battery
  // sampling: at step 0 to the first slot when it is connected; otherwise, and at step 1,
  // to the second slot when connected, else to the first when connected.
  void AlternateStep(const std::string& payload);

 private:
  void StopActiveLoop();

  ComStates _comState = ComStates::INACTIVE;
};

}  // namespace tx
