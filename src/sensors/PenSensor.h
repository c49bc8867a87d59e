#pragma once
// The slot of a pen (displacement) sensor, which reports one reading d in mm and captures
// the minimum and maximum of d over a timed window by itself. It keeps a history of d for
// averaging, applies zero and half offsets and runs the min/max exchange: trigger a
// capture, then ask for its result until it comes.
#include <limits>
#include <string>

#include "sensors/SampleHistory.h"
#include "sensors/Sensor.h"

namespace tx {

class PenSensor : public Sensor {
 public:
  static constexpr std::size_t kHistoryLength = 22;
  static constexpr const char* kTypeLetter = "P";

  Event<> OnUpdatedMinMax;  // a min/max result was read

  float max = std::numeric_limits<float>::quiet_NaN();
  float min = std::numeric_limits<float>::quiet_NaN();
  std::string FormatString = "00.00";
  std::string DefaultString = "-----";
  bool waitingforminmax = false;  // a capture was triggered and its result not yet read
  float Dval = std::numeric_limits<float>::quiet_NaN();
  float dZero = 0;
  float dHalf = 0;
  SampleHistory<kHistoryLength> dRaw{};

  int decimals() const { return resolution; }
  void decimals(int value);

  float getdRaw() const { return Dval; }
  // Mean of the newest min(count, 22) entries, invalid ones counting as zero; NaN for
  // count < 1 or when none of them is valid.
  [[nodiscard]] float getAverageDRaw(int count) const;
  [[nodiscard]] float getdDisp(int count) const { return getAverageDRaw(count) - dZero - dHalf; }

  void zero() override { dZero = Dval; }
  void unzero() override { dZero = 0; }
  void half() override;
  void unhalf() override { dHalf = 0; }

  // Starts a capture of the given length: min and max become NaN until the result is read.
  void startMinMax(int seconds);
  void searchMinMaxResult();
  // |max − min|; NaN when not connected or either value is missing.
  [[nodiscard]] double GetMinMaxDelta() const;
  [[nodiscard]] std::string getMaxString() const { return MinMaxText(max); }
  [[nodiscard]] std::string getMinString() const { return MinMaxText(min); }

  void rxHandler(const std::string& text) override;
  void CheckChangedSensorDataSamplerType(SensorDataSampler* sampler) override;

 protected:
  void Start() override;

 private:
  int resolution = 3;
  bool IsFromMyUnit(const std::string& text) const;
  std::string MinMaxText(float value) const;
};

}  // namespace tx
