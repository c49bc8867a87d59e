#pragma once
// The data sampler for up to two pen sensors: while active it asks its connected pens for
// their readings in turn and reports each pen's averaged, zeroed d in mm, its primary pen
// first. It also runs timed min/max captures on every connected pen. The primary pen
// follows the connections, so a single connected pen is always the primary one.
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "sensors/PenSensor.h"
#include "sensors/SensorDataSampler.h"

namespace tx {

class PenDataSampler : public SensorDataSampler {
 public:
  static constexpr double kTriggerDelaySeconds = 0.3;  // before the trigger, and between result requests

  Ref<PenSensor> primarySensor;
  Ref<PenSensor> secondarySensor;
  int minmaxtime = 10;
  bool isZeroed = false;
  bool isHalfed = false;
  std::vector<std::string> measlist;
  Ref<PenSensor> sensor1;
  Ref<PenSensor> sensor2;

  Sensor* Sensor1() const override { return sensor1.get(); }
  void Sensor1(Sensor* sensor) override { sensor1 = dynamic_cast<PenSensor*>(sensor); }
  Sensor* Sensor2() const override { return sensor2.get(); }
  void Sensor2(Sensor* sensor) override { sensor2 = dynamic_cast<PenSensor*>(sensor); }

  // The primary pen's entry, then the secondary's; a pen that is not connected gives
  // "-----" with d NaN (the secondary only when more than one device is selected).
  [[nodiscard]] std::vector<SensorValues> GetSensorValues(int averageCount) const override;
  bool sensorSampleLoop(bool force) override;

  // Captures min and max for `seconds` on every connected pen; false when none is connected.
  // A capture that is still running is abandoned for the new one.
  bool StartMinMax(int seconds);
  // |max − min| of the primary pen.
  [[nodiscard]] double GetMinMax() const;
  void updatedMinMax() { OnUpdatedMinMax.Raise(); }

 protected:
  void Start() override;
  void onSensorConnectionChanged(Sensor* sensor) override;
  void WireSlot(Sensor* sensor) override;
  void UnwireSlot(Sensor* sensor) override;

 private:
  Routine CaptureMinMax(int seconds);
  bool SelectionHoldsMoreThanOne() const;

  RoutineId capture_;
};

}  // namespace tx
