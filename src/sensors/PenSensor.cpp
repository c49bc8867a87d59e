#include "sensors/PenSensor.h"

#include <cmath>

#include "format/NumberFormat.h"
#include "sensors/PenDataSampler.h"
#include "sensors/ReplyFields.h"
#include "link/SensorProtocol.h"

namespace tx {

void PenSensor::Start() {
  Sensor::Start();
  MarkAllInvalid(dRaw);
  TypeString = std::string(kTypeLetter);
  SubscribeToOnReceivedData();
}

void PenSensor::decimals(int value) {
  resolution = ResolutionFor(value);
  FormatString = FormatBodyFor(resolution);
  DefaultString = "-----";
}

float PenSensor::getAverageDRaw(int count) const {
  const auto newest = Newest(dRaw, count);
  return AnyValid(newest) ? MeanCountingInvalidAsZero(newest) : std::numeric_limits<float>::quiet_NaN();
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
  const std::string_view name = btName;
  return reply::HasSender(text, "0:", sensorAddress) || reply::HasSender(text, protocol::kFromUnit, name.substr(10)) ||
         reply::HasSender(text, protocol::kFromUnit, name.substr(6));
}

void PenSensor::rxHandler(const std::string& text) {
  using namespace protocol;
  if (text == kTimeout) {
    if (TakeOverdueReply() != Overdue::Nothing) OnReceivedMessage.Raise();  // asks again, or goes on
    return;
  }
  if (!IsFromMyUnit(text)) return;
  NoteReadingFault(text, {{kMarkY, kPenFieldWidth}});
  if (reply::Has(text, kMarkY)) {
    Dval = reply::NumberAfter(text, kMarkY, kPenFieldWidth);
    PushSample(dRaw, Dval);
    OnUpdatedValue.Raise();
  }
  ReadBattery(text);
  if (reply::Has(text, kMarkMinMax)) {
    const reply::MinMax result = reply::ReadMinMax(text);
    min = result.min;
    max = result.max;
    waitingforminmax = false;
    OnUpdatedMinMax.Raise();
  }
  RaiseOkOrNok(text);
  FinishReply();
}

void PenSensor::CheckChangedSensorDataSamplerType(SensorDataSampler* sampler) {
  UnsubscribeFromOnReceivedData();
  if (dynamic_cast<PenDataSampler*>(sampler)) SubscribeToOnReceivedData();
}

}  // namespace tx
