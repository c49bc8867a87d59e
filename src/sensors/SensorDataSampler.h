#pragma once
// The base of the data samplers: a sampler owns two sensor slots, keeps them polled while
// a program wants values and offers one view of them: events when values, battery,
// connection or min/max results change, and the current values of both sensors as
// labelled numbers. Polling is driven by replies: each step of the sample loop sends one
// command to one slot, and that slot's reply runs the next step. A reply steps the loop
// only when no slot of the sampler still awaits one, so the loop stays one chain of
// commands whatever the link delivers.
//
// A connected unit is fresh while its readings come within its sampler's reply interval plus
// kStaleMarginSeconds; after that it is silent: its values read as missing (NaN) and its
// entry says NoReply, so that no screen shows or measures them as live. The moment a unit
// turns silent or answers again, OnUpdatedValue is raised for the screens to redraw.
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
  SensorDataSampler() { UpdateOnlyWhenWoken(); }  // wakes itself when a unit would turn silent

  enum class ComStates : int { INACTIVE = 0, INITIATING = 1 /* never set */, ACTIVE = 2 };

  // One sensor's readings: its device name ("-----" for a missing sensor) and values;
  // NoReply when the unit is connected but silent (its values are then NaN).
  struct SensorValues {
    std::string SensorName;
    std::vector<Sensor::SensorValue> Values;
    bool NoReply = false;
  };

  // How long past its reply interval a unit may stay silent before its values are stale:
  // one lost reply (asked again after a second) passes, two in a row do not.
  static constexpr double kStaleMarginSeconds = 1.5;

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

  // The time a unit of this sampler normally waits between two of its replies while polled.
  [[nodiscard]] virtual double ReplyIntervalSeconds() const { return 0.2; }
  // The slot is connected and its unit answered lately enough for its values to be live.
  [[nodiscard]] bool IsFresh(const Sensor* sensor) const;
  // A connected slot whose unit is silent, the one that lost its replies first; null when
  // every connected unit gives readings.
  [[nodiscard]] const Sensor* SilentSensor() const;
  // Why the slot gives no complete reading, as the cause a hint names: "not connected",
  // "no reply", "garbled reply" or the kind's out-of-range cause; empty when nothing is amiss.
  [[nodiscard]] std::string ReadingCause(const Sensor* sensor) const;
  // One sentence for the user on what keeps `who` (such as "the M unit") from reading, and
  // what to do about it.
  [[nodiscard]] std::string NoReadingHint(const Sensor* sensor, const std::string& who) const;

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
  // Raises OnUpdatedValue when a unit turned silent or answered again, and wakes for the
  // moment the next one would turn silent.
  void Update() override;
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
  // A slot of this sampler still waits for the reply to a command.
  [[nodiscard]] bool StepAwaited() const;
  // The entry of a connected unit with its values, marked NoReply with NaN values when it is silent.
  [[nodiscard]] SensorValues LiveEntry(const Sensor& sensor, std::vector<Sensor::SensorValue> values) const;
  // The alternating step of the level and pen loops, sending the payload with battery
  // sampling: at step 0 to the first slot when it is connected; otherwise, and at step 1,
  // to the second slot when connected, else to the first when connected.
  void AlternateStep(const std::string& payload);

 private:
  void StopActiveLoop();
  // Listener of each slot's OnReceivedMessage: the next step, unless another reply is awaited.
  void OnSlotReplied();
  void StartLoopFromTheTop();
  double Now() const;
  double StaleAt(const Sensor& sensor) const;

  ComStates _comState = ComStates::INACTIVE;
  double loopStartedAt_ = 0;  // a unit is not silent before its first reply to a restarted loop is due
  bool fresh_[2] = {false, false};  // of each slot, when last looked at
};

}  // namespace tx
