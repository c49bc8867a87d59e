#pragma once
// The slot of a TD laser unit, which reports a position Y (two-axis units also X) in mm
// and an angle R in degrees, and has a laser the samplers switch. It keeps three histories,
// marks the readings a refused command lacked as missing, applies zero and half offsets,
// and restarts the one-axis cycle after a lost reply.
#include <cstdint>
#include <limits>
#include <string>

#include "sensors/SampleHistory.h"
#include "sensors/Sensor.h"

namespace tx {

class TdSensor : public Sensor {
 public:
  static constexpr std::size_t kHistoryLength = 300;

  SampleHistory<kHistoryLength> Yraw{};
  SampleHistory<kHistoryLength> Xraw{};
  SampleHistory<kHistoryLength> Rraw{};
  float Yzero = 0, Xzero = 0, Rzero = 0;
  float Yhalf = 0, Xhalf = 0, Rhalf = 0;
  std::string lastOutputs;  // the last payload sent, before the battery request
  // How many replies with a spot (Y or X) the unit has given: a new reading is there when it
  // grows; replies with the angle alone do not count.
  std::uint64_t spotReplies = 0;
  // The angle R at which the newest spot was seen, for readings taken while the shaft turns.
  // A one-axis unit exposes its spot at the shutter, a reply before it sends it, and reads R
  // with the shutter; a two-axis unit reads both in one reply.
  float spotAngle = std::numeric_limits<float>::quiet_NaN();
  bool lastAllowBatterySampling = false;

  // A TD unit cannot take a position while the partner's beam is off its detector.
  [[nodiscard]] const char* OutOfRangeCause() const override { return "beam off the detector"; }

  // Newest entry minus offsets; R shows neither its zero nor its half.
  float getYdisp() const { return Yraw[0].value - Yzero - Yhalf; }
  float getXdisp() const { return Xraw[0].value - Xzero - Xhalf; }
  float getRdisp() const { return Rraw[0].value; }
  // Plain mean of the newest `count` entries, valid or not (at most 300); NaN for count < 1.
  [[nodiscard]] float getAverageYraw(int count) const;
  [[nodiscard]] float getAverageXraw(int count) const;
  [[nodiscard]] float getAverageRraw(int count) const;

  void zero() override;
  void unzero() override;
  void half() override;
  void unhalf() override;

  bool sendCommand(const std::string& payload, bool allowBatterySampling) override;
  void rxHandler(const std::string& text) override;
  void CheckChangedSensorDataSamplerType(SensorDataSampler* sampler) override;

 protected:
  void Start() override;

 private:
  bool IsFromMyUnit(const std::string& text) const;
  // Keeps the angle that goes with the spot of this reply (spotAngle).
  void KeepSpotAngle(const std::string& text);
  // Overwrites the newest entries of the readings the refused reply lacks; true when any was.
  bool MarkMissing(const std::string& text);
  // After a lost reply: restarts the one-axis cycle, once for the sampler's pair of units.
  void RestartOneAxisCycle();

  float shutterAngle_ = std::numeric_limits<float>::quiet_NaN();  // R read with the last shutter
};

}  // namespace tx
