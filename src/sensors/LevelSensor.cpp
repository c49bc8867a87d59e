#include "sensors/LevelSensor.h"

#include "format/NumberFormat.h"
#include "sensors/LevelDataSampler.h"
#include "sensors/ReplyFields.h"
#include "link/SensorProtocol.h"

namespace tx {
namespace {

constexpr const char* kThreeDecimalsPattern = "+00.000;-00.000";

}  // namespace

void LevelSensor::Start() {
  Sensor::Start();
  MarkAllInvalid(Araw);
  MarkAllInvalid(Braw);
  TypeString = std::string(kTypeLetter);
  SubscribeToOnReceivedData();
}

void LevelSensor::decimals(int value) {
  resolution = ResolutionFor(value);
  myFormatString = FormatBodyFor(resolution);
  myDefaultString = "-----";
}

// Builds a positive and a negative section, such as +00.00;-00.00, so the sign shows either way.
std::string LevelSensor::Pattern() const { return "+" + myFormatString + ";-" + myFormatString; }

std::string LevelSensor::getAdispString() const { return FormatSingle(getAdisp(), Pattern()); }
std::string LevelSensor::getArawString() const { return FormatSingle(Aval, Pattern()); }
std::string LevelSensor::getBrawString() const { return FormatSingle(Bval, Pattern()); }
std::string LevelSensor::getBdispString() const { return FormatSingle(getBdisp(), kThreeDecimalsPattern); }

float LevelSensor::getAverageAraw(int count) const { return MeanCountingInvalidAsZero(Newest(Araw, count)); }
float LevelSensor::getAverageBraw(int count) const { return MeanCountingInvalidAsZero(Newest(Braw, count)); }

void LevelSensor::zero() {
  Azero = Aval;
  Bzero = Bval;
  Rzero = Rval;
}

void LevelSensor::unzero() { Azero = Bzero = Rzero = 0; }

// Halves what is displayed; pressed again, it halves what is left.
void LevelSensor::half() {
  // The display subtracts Ahalf, so adding half of what is shown halves it: with 0.8 and no zero,
  // Ahalf becomes 0.4 and 0.4 shows; pressed again, 0.6 and 0.2.
  Ahalf += (Aval - Azero - Ahalf) * 0.5f;
  Bhalf += (Bval - Bzero - Bhalf) * 0.5f;
}

void LevelSensor::unhalf() { Ahalf = Bhalf = 0; }

bool LevelSensor::IsFromMyUnit(const std::string& text) const {
  return reply::HasSender(text, protocol::kFromUnit, Serial());
}

void LevelSensor::rxHandler(const std::string& text) {
  using namespace protocol;
  if (text == kTimeout) {
    if (TakeOverdueReply() != Overdue::Nothing) OnReceivedMessage.Raise();  // asks again, or goes on
    return;
  }
  if (!IsFromMyUnit(text)) return;
  NoteReadingFault(text, {{kMarkY, kLevelFieldWidth}, {kMarkX, kLevelFieldWidth}, {kMarkR, kLevelFieldWidth}});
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
  ReadBattery(text);
  RaiseOkOrNok(text);
  FinishReply();
}

void LevelSensor::CheckChangedSensorDataSamplerType(SensorDataSampler* sampler) {
  // Unsubscribing first keeps repeated calls from adding a second subscription; any other sampler,
  // or null, leaves the slot unsubscribed.
  UnsubscribeFromOnReceivedData();
  if (dynamic_cast<LevelDataSampler*>(sampler)) SubscribeToOnReceivedData();
}

}  // namespace tx
