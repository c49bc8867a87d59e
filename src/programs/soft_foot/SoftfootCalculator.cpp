#include "programs/soft_foot/SoftfootCalculator.h"

#include <cmath>

#include "programs/machine_dimensions/UserInputDataModel.h"
#include "sensors/OneAxisTdDataSampler.h"
#include "sensors/PenDataSampler.h"
#include "sensors/PenSensor.h"
#include "sensors/TdSensor.h"

namespace tx {

SoftfootCalculator::SoftfootCalculator(SensorDataSampler* sampler, UserInputDataModel* userInput)
    : sampler_(sampler), userInput_(userInput) {
  if (sampler) sampler->OnUpdatedValue.Add(this, &SoftfootCalculator::OnUpdatedValue);
}

SoftfootCalculator::~SoftfootCalculator() { Detach(); }

void SoftfootCalculator::Detach() {
  if (SensorDataSampler* sampler = sampler_.get()) sampler->OnUpdatedValue.Remove(this, &SoftfootCalculator::OnUpdatedValue);
  sampler_.reset();
}

void SoftfootCalculator::ResetCalculations() {
  numberOfSamples = 0;
  maxDev = NaN();
  startValue = NaN();
  max = 0;
  min = 0;
  currentValue = NaN();
  hasDeviation_ = false;
}

void SoftfootCalculator::OnUpdatedValue() {
  SensorDataSampler* sampler = sampler_.get();
  if (dynamic_cast<PenDataSampler*>(sampler))
    ReadPen();
  else if (dynamic_cast<OneAxisTdDataSampler*>(sampler))
    ReadTd();
  calculateValue();
}

void SoftfootCalculator::ReadPen() {
  const auto* pens = static_cast<PenDataSampler*>(sampler_.get());
  if (const PenSensor* pen = pens->primarySensor.get(); pen && pen->isConnected())
    currentValue = pens->IsFresh(pen) ? pen->getdDisp(1) : NaN();
}

void SoftfootCalculator::ReadTd() {
  SensorDataSampler* sampler = sampler_.get();
  const auto* m = dynamic_cast<const TdSensor*>(sampler->Sensor1());
  if (!m) return;
  const auto* s = dynamic_cast<const TdSensor*>(sampler->Sensor2());
  const float mY = sampler->IsFresh(m) ? m->getAverageYraw(kTdAverageCount) : NaN();
  const float sY = s && sampler->IsFresh(s) ? s->getAverageYraw(kTdAverageCount) : NaN();
  if (numberOfSamples < kSettlingUpdates) {
    MYSoftfootoffset = mY;
    SYSoftfootoffset = sY;
    return;
  }
  const UserInputDataModel* distances = userInput_.get();
  const float s2m = distances ? distances->S2M() : NaN();
  const float f2f = distances ? distances->F2F() : NaN();
  // In single precision and in this order, so that results match the units' own arithmetic.
  const float a = sY - SYSoftfootoffset;
  const float b = mY - MYSoftfootoffset;
  float c = a - b;
  c = c + c;
  c = f2f * c;
  c = c / s2m;
  currentValue = c;
}

void SoftfootCalculator::calculateValue() {
  const int n = numberOfSamples;
  numberOfSamples = n + 1;
  if (n < kSettlingUpdates) return;
  if (n == kSettlingUpdates) {
    startValue = currentValue;
    return;
  }
  const float d = startValue - currentValue;
  // A NaN or infinite difference is passed over and the extremes found so far stay.
  if (std::isfinite(d)) {
    if (d < min) min = d;
    if (d > max) max = d;
    hasDeviation_ = true;
  }
  // A start of 0.50 followed by 0.45 and 0.58 gives max 0.05 and min -0.08, so maxDev becomes
  // 0.08.
  if (hasDeviation_) maxDev = std::fabs(min) > max ? std::fabs(min) : max;
  OnUpdatedSoftFootValue.Raise();
}

}  // namespace tx
