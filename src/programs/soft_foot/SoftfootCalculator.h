#pragma once
// Turns the sampler's updates into the soft-foot reading and the largest deviation from the
// reading at the start of a measurement. With a pen sampler the reading is the primary
// pen's displacement; with a one-axis TD sampler it is the machine's lift at the feet,
// from the change of both units' Y and the distances S2M and F2F:
//   F2F × ((S − S at start) − (M − M at start)) × 2 / S2M
// (M the sampler's first unit, S its second). After a reset the first ten updates only let
// the reading settle (TD: they take each unit's offset), the eleventh gives the start value,
// and every later one a deviation.
//
// A deviation needs a reading at the start and now; without any (no connected pen, TD
// distances not set) maxDev stays NaN, "no value", rather than reading as a perfect 0.
//
// The calculator listens to the sampler from construction until Detach or destruction; it
// does not own the sampler or the distances. Main thread only.
#include <limits>

#include "platform/Event.h"
#include "platform/Object.h"

namespace tx {

class SensorDataSampler;
class UserInputDataModel;

class SoftfootCalculator {
 public:
  static constexpr int kSettlingUpdates = 10;
  static constexpr int kTdAverageCount = 4;

  SoftfootCalculator(SensorDataSampler* sampler, UserInputDataModel* userInput);
  ~SoftfootCalculator();
  SoftfootCalculator(const SoftfootCalculator&) = delete;
  SoftfootCalculator& operator=(const SoftfootCalculator&) = delete;

  // Raised after each update once a start value has been taken.
  Event<> OnUpdatedSoftFootValue;

  float maxDev = NaN();
  int numberOfSamples = 0;
  float startValue = NaN();
  float max = 0;
  float min = 0;
  float currentValue = NaN();
  // TD only: Y of the first (M) and second (S) unit while the reading settles.
  float MYSoftfootoffset = 0;
  float SYSoftfootoffset = 0;

  // Starts a measurement afresh; the TD offsets keep their values until retaken.
  void ResetCalculations();
  // Listener of the sampler's OnUpdatedValue.
  void OnUpdatedValue();
  // Stops listening to the sampler.
  void Detach();

  [[nodiscard]] SensorDataSampler* sensorDataSampler() const { return sampler_.get(); }

 private:
  static constexpr float NaN() { return std::numeric_limits<float>::quiet_NaN(); }
  void ReadPen();
  void ReadTd();
  void calculateValue();

  Ref<SensorDataSampler> sampler_;
  Ref<UserInputDataModel> userInput_;
  bool hasDeviation_ = false;
};

}  // namespace tx
