#include "sensors/PenSensor.h"

#include <algorithm>
#include <cmath>

#include "lists/NumberFormat.h"
#include "sensors/PenDataSampler.h"
#include "sensors/ReplyFields.h"
#include "sensors/SensorProtocol.h"

namespace tx {

void PenSensor::Start() {
  Sensor::Start();
  MarkAllInvalid(dRaw);
  TypeString = kTypeLetter;
  SubscribeToOnReceivedData();
}

void PenSensor::decimals(int value) {
  resolution = value == 2 ? 2 : 3;
  FormatString = resolution == 2 ? "00.00" : "00.000";
  DefaultString = "-----";
}

float PenSensor::getAverageDRaw(int count) const {
  if (count < 1) return std::numeric_limits<float>::quiet_NaN();
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), kHistoryLength);
  float sum = 0;
  int valid = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (dRaw[i].valid) {
      sum += dRaw[i].value;
      ++valid;
    }
  if (valid == 0) return std::numeric_limits<float>::quiet_NaN();
  return sum / static_cast<float>(n);
}

// Halves what is displayed; pressed again, it halves what is left.
void PenSensor::half() { dHalf += (getAverageDRaw(1) - dZero - dHalf) * 0.5f; }

void PenSensor::startMinMax(int seconds) {
  max = min = std::numeric_limits<float>::quiet_NaN();
  waitingforminmax = true;
  sendCommand(protocol::Set(protocol::kPenTrigger, std::to_string(static_cast<long long>(seconds) * 1000)), false);
}

void PenSensor::searchMinMaxResult() { sendCommand(protocol::Get(protocol::kPenMinMax), true); }

double PenSensor::GetMinMaxDelta() const {
  if (!isConnected() || std::isnan(max) || std::isnan(min)) return std::numeric_limits<double>::quiet_NaN();
  return std::fabs(static_cast<double>(max) - static_cast<double>(min));
}

std::string PenSensor::MinMaxText(float value) const {
  if (!isConnected() || std::isnan(value)) return DefaultString;
  return FormatSingle(value, "+" + FormatString + ";-" + FormatString);
}

// The sender is the unit itself: its sensor address when one is set, or "T" and its serial
// as the name family spells it (from character 10 of a "VORN" name, from character 6 of a
// "QK-BT-" one).
bool PenSensor::IsFromMyUnit(const std::string& text) const {
  if (btName.size() <= 10) return false;
  const auto has = [&](const std::string& id) { return text.find(id) != std::string::npos; };
  return (!sensorAddress.empty() && has("0:" + sensorAddress + ":")) || has("0:T" + btName.substr(10) + ":") ||
         has("0:T" + btName.substr(6) + ":");
}

void PenSensor::rxHandler(const std::string& text) {
  using namespace protocol;
  if (!IsFromMyUnit(text)) return;
  if (reply::Has(text, kMarkY)) {
    Dval = reply::NumberAfter(text, kMarkY, kPenFieldWidth);
    PushSample(dRaw, Dval);
    OnUpdatedValue.Raise();
  }
  if (reply::Has(text, kMarkBattery)) {
    if (const auto percent = reply::BatteryPercent(text)) {
      batterylevel = *percent;
      OnUpdatedBattery.Raise();
    }
  }
  if (reply::Has(text, kMarkMinMax)) {
    const reply::MinMax result = reply::ReadMinMax(text);
    min = result.min;
    max = result.max;
    waitingforminmax = false;
    OnUpdatedMinMax.Raise();
  }
  if (reply::Has(text, kMarkOk)) OnOk.Raise();
  if (reply::Has(text, kMarkNok) || reply::Has(text, kTimeout)) OnNok.Raise();
  OnReceivedMessage.Raise();
}

void PenSensor::CheckChangedSensorDataSamplerType(SensorDataSampler* sampler) {
  UnsubscribeFromOnReceivedData();
  if (dynamic_cast<PenDataSampler*>(sampler)) SubscribeToOnReceivedData();
}

}  // namespace tx
