#pragma once
// The slot of a level sensor, which reports two inclinations A ("Y=") and B ("X=") in mm/m
// and a third value R ("R="). It keeps the newest readings and a history of A and B, and
// applies zero and half offsets so that the display shows readings against a reference.
// It takes only replies whose sender is its own unit, so two level sensors do not read
// each other's values.
#include <limits>
#include <string>

#include "sensors/SampleHistory.h"
#include "sensors/Sensor.h"

namespace tx {

class LevelSensor : public Sensor {
 public:
  static constexpr std::size_t kHistoryLength = 22;
  static constexpr const char* kTypeLetter = "L";

  Event<> OnUpdatedMinMax;  // never raised; the level sampler listens to it as a value update

  float Aval = std::numeric_limits<float>::quiet_NaN();
  float Bval = std::numeric_limits<float>::quiet_NaN();
  float max = std::numeric_limits<float>::quiet_NaN();
  float min = std::numeric_limits<float>::quiet_NaN();
  float Rval = std::numeric_limits<float>::quiet_NaN();
  float Rzero = 0;
  bool laseron = false;
  float Azero = 0, Bzero = 0;
  float Ahalf = 0, Bhalf = 0;
  SampleHistory<kHistoryLength> Araw{};
  SampleHistory<kHistoryLength> Braw{};
  std::string myFormatString = "00.00";
  std::string myDefaultString = "-----";

  // Number of decimals (2 or 3; anything else means 3), with the matching format body.
  int decimals() const { return resolution; }
  void decimals(int value);

  void zero() override;
  void unzero() override;
  void half() override;
  void unhalf() override;

  float getAdisp() const { return Aval - Azero - Ahalf; }
  float getBdisp() const { return Bval - Bzero - Bhalf; }
  float getRdisp() const { return Rval - Rzero; }
  float getAraw() const { return Aval; }
  float getBraw() const { return Bval; }
  float getRraw() const { return Rval; }
  [[nodiscard]] std::string getAdispString() const;
  [[nodiscard]] std::string getArawString() const;
  [[nodiscard]] std::string getBrawString() const;
  // Always three decimals, whatever decimals() says.
  [[nodiscard]] std::string getBdispString() const;
  [[nodiscard]] std::string getBatt() const { return std::to_string(batterylevel); }
  // Mean of the newest min(count, 22) entries, invalid ones counting as zero; NaN for count < 1.
  [[nodiscard]] float getAverageAraw(int count) const;
  [[nodiscard]] float getAverageBraw(int count) const;

  void rxHandler(const std::string& text) override;
  void CheckChangedSensorDataSamplerType(SensorDataSampler* sampler) override;

 protected:
  void Start() override;

 private:
  int resolution = 3;
  std::string Pattern() const;
  bool IsFromMyUnit(const std::string& text) const;
};

}  // namespace tx
