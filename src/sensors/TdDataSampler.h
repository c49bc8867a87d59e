#pragma once
// The base of the two TD samplers, which drive a pair of TD units: it holds the two unit
// slots, the command words and units, and the connection handling. Each kind runs its own
// command cycle of laser switching and readings (OneAxisTdDataSampler, TwoAxisTdDataSampler).
//
// A unit connecting or disconnecting runs one step of the cycle, unless a unit of the pair
// is still waiting for the reply to a step: then that reply drives the cycle on, and the
// cycle never runs twice over.
#include <string>

#include "sensors/SensorDataSampler.h"
#include "link/SensorProtocol.h"
#include "sensors/TdSensor.h"

namespace tx {

class TdDataSampler : public SensorDataSampler {
 public:
  Ref<TdSensor> sensor1;  // the unit each cycle starts with
  Ref<TdSensor> sensor2;

  const std::string mm_unit = "mm";
  const std::string inch_unit = "inch";
  const std::string deg_unit = "deg";
  // Reading and action names, also the labels of the values.
  const std::string Y{protocol::kY};
  const std::string X{protocol::kX};
  const std::string YX{protocol::kYX};
  const std::string R{protocol::kR};
  const std::string Y_Bg{protocol::kYBg};
  const std::string laser_On{protocol::kLaserOn};
  const std::string laser_Off{protocol::kLaserOff};
  const std::string shutter{protocol::kShutter};
  const std::string batteryPercent{protocol::kBatteryPercent};

  Sensor* Sensor1() const override { return sensor1.get(); }
  void Sensor1(Sensor* sensor) override { sensor1 = dynamic_cast<TdSensor*>(sensor); }
  Sensor* Sensor2() const override { return sensor2.get(); }
  void Sensor2(Sensor* sensor) override { sensor2 = dynamic_cast<TdSensor*>(sensor); }

  [[nodiscard]] static std::string Set(const std::string& name) { return protocol::Set(name); }
  [[nodiscard]] static std::string Get(const std::string& name) { return protocol::Get(name); }
  [[nodiscard]] static Sensor::SensorValue GetUpdatedSensorValue(const std::string& label, float value,
                                                                  const std::string& unit) {
    return {label, value, unit};
  }

 protected:
  void Start() override { WireSlots(); }
  void onSensorConnectionChanged(Sensor* sensor) override;
  // The entry of one unit: its name and values, or "-----" with NaN for each label.
  SensorValues EntryOf(const TdSensor* unit, bool withX) const;
};

}  // namespace tx
