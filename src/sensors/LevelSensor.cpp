#include "sensors/LevelSensor.h"

#include <algorithm>

#include "lists/NumberFormat.h"
#include "sensors/LevelDataSampler.h"
#include "sensors/ReplyFields.h"
#include "sensors/SensorProtocol.h"

namespace tx {
namespace {

constexpr const char* kThreeDecimalsPattern = "+00.000;-00.000";

template <std::size_t N>
float AverageCountingInvalidAsZero(const SampleHistory<N>& history, int count) {
  if (count < 1) return std::numeric_limits<float>::quiet_NaN();
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), N);
  float sum = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (history[i].valid) sum += history[i].value;
  return sum / static_cast<float>(n);
}

}  // namespace

void LevelSensor::Start() {
  Sensor::Start();
  MarkAllInvalid(Araw);
  MarkAllInvalid(Braw);
  TypeString = kTypeLetter;
  SubscribeToOnReceivedData();
}

void LevelSensor::decimals(int value) {
  resolution = value == 2 ? 2 : 3;
  myFormatString = resolution == 2 ? "00.00" : "00.000";
  myDefaultString = "-----";
}

std::string LevelSensor::Pattern() const { return "+" + myFormatString + ";-" + myFormatString; }

std::string LevelSensor::getAdispString() const { return FormatSingle(getAdisp(), Pattern()); }
std::string LevelSensor::getArawString() const { return FormatSingle(Aval, Pattern()); }
std::string LevelSensor::getBrawString() const { return FormatSingle(Bval, Pattern()); }
std::string LevelSensor::getBdispString() const { return FormatSingle(getBdisp(), kThreeDecimalsPattern); }

float LevelSensor::getAverageAraw(int count) const { return AverageCountingInvalidAsZero(Araw, count); }
float LevelSensor::getAverageBraw(int count) const { return AverageCountingInvalidAsZero(Braw, count); }

void LevelSensor::zero() {
  Azero = Aval;
  Bzero = Bval;
  Rzero = Rval;
}

void LevelSensor::unzero() { Azero = Bzero = Rzero = 0; }

// Halves what is displayed; pressed again, it halves what is left.
void LevelSensor::half() {
  Ahalf += (Aval - Azero - Ahalf) * 0.5f;
  Bhalf += (Bval - Bzero - Bhalf) * 0.5f;
}

void LevelSensor::unhalf() { Ahalf = Bhalf = 0; }

bool LevelSensor::IsFromMyUnit(const std::string& text) const {
  if (btName.empty()) return false;
  const std::string sender = std::string(protocol::kFromUnit) + getSerialFromName() + ":";
  return text.find(sender) != std::string::npos;
}

void LevelSensor::rxHandler(const std::string& text) {
  using namespace protocol;
  if (!IsFromMyUnit(text)) return;
  if (reply::Has(text, kMarkY)) {
    Aval = reply::NumberAfter(text, kMarkY, kLevelFieldWidth);
    PushSample(Araw, Aval);
    OnUpdatedValue.Raise();
  }
  if (reply::Has(text, kMarkX)) {
    Bval = reply::NumberAfter(text, kMarkX, kLevelFieldWidth);
    PushSample(Braw, Bval);
    OnUpdatedValue.Raise();
  }
  if (reply::Has(text, kMarkR)) {
    Rval = reply::NumberAfter(text, kMarkR, kLevelFieldWidth);
    OnUpdatedValue.Raise();
  }
  if (reply::Has(text, kMarkBattery)) {
    if (const auto percent = reply::BatteryPercent(text)) {
      batterylevel = *percent;
      OnUpdatedBattery.Raise();
    }
  }
  if (reply::Has(text, kMarkOk)) OnOk.Raise();
  if (reply::Has(text, kMarkNok) || reply::Has(text, kTimeout)) OnNok.Raise();
  OnReceivedMessage.Raise();
}

void LevelSensor::CheckChangedSensorDataSamplerType(SensorDataSampler* sampler) {
  UnsubscribeFromOnReceivedData();
  if (dynamic_cast<LevelDataSampler*>(sampler)) SubscribeToOnReceivedData();
}

}  // namespace tx
