#pragma once
// The data sampler for up to two level sensors: while active it asks its connected sensors
// for both inclinations in turn and reports each sensor's displayed A and B in mm/m.
// Zero and half act on the first sensor only.
#include <string>
#include <vector>

#include "sensors/LevelSensor.h"
#include "sensors/SensorDataSampler.h"

namespace tx {

class LevelDataSampler : public SensorDataSampler {
 public:
  int minmaxtime = 10;
  bool isZeroed = false;
  bool isHalfed = false;
  std::vector<std::string> measlist;
  Ref<LevelSensor> sensor1;
  Ref<LevelSensor> sensor2;

  Sensor* Sensor1() const override { return sensor1.get(); }
  void Sensor1(Sensor* sensor) override { sensor1 = dynamic_cast<LevelSensor*>(sensor); }
  Sensor* Sensor2() const override { return sensor2.get(); }
  void Sensor2(Sensor* sensor) override { sensor2 = dynamic_cast<LevelSensor*>(sensor); }

  // One entry per set slot, named by its device name, with {"a", A, "mm/m"} and {"b", B, "mm/m"};
  // averageCount is not used.
  [[nodiscard]] std::vector<SensorValues> GetSensorValues(int averageCount) const override;
  bool sensorSampleLoop(bool force) override;

  void zero();
  void unzero();
  void half();
  void unhalf();

 protected:
  void Start() override { WireSlots(); }
  void onSensorConnectionChanged(Sensor* sensor) override;
  void WireSlot(Sensor* sensor) override;
  void UnwireSlot(Sensor* sensor) override;
};

}  // namespace tx
