#include "sensors/TdSensor.h"

#include "sensors/OneAxisTdDataSampler.h"
#include "sensors/ReplyFields.h"
#include "link/SensorProtocol.h"
#include "sensors/TwoAxisTdDataSampler.h"
#include "platform/SceneObject.h"

namespace tx {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The third "-"-separated part of a device name; empty when it has fewer parts.
std::string_view ThirdPart(std::string_view name) {
  const auto first = name.find('-');
  if (first == std::string_view::npos) return {};
  const auto second = name.find('-', first + 1);
  if (second == std::string_view::npos) return {};
  // For "A-B-42" the second dash is at 3, so the part starts at 4; with no third dash the count is
  // huge and substr cuts it at the end, giving "42".
  return name.substr(second + 1, name.find('-', second + 1) - second - 1);
}

}  // namespace

void TdSensor::Start() {
  Sensor::Start();
  MarkAllInvalid(Yraw);
  MarkAllInvalid(Xraw);
  MarkAllInvalid(Rraw);
  SubscribeToOnReceivedData();
}

float TdSensor::getAverageYraw(int count) const { return PlainMean(Newest(Yraw, count)); }
float TdSensor::getAverageXraw(int count) const { return PlainMean(Newest(Xraw, count)); }
float TdSensor::getAverageRraw(int count) const { return PlainMean(Newest(Rraw, count)); }

void TdSensor::zero() {
  // The raw newest values are taken, without the half offsets, which stay in force until unhalf.
  Yzero = Yraw[0].value;
  Xzero = Xraw[0].value;
  Rzero = Rraw[0].value;
}

void TdSensor::unzero() { Yzero = Xzero = Rzero = 0; }

// Halves what is displayed; pressed again, it halves what is left. R keeps a half offset
// that it does not show.
void TdSensor::half() {
  // With raw 10 and zero 2 the display is 8: the first press makes Yhalf 4 and shows 4, the second
  // makes it 6 and shows 2.
  Yhalf += getYdisp() * 0.5f;
  Xhalf += getXdisp() * 0.5f;
  Rhalf = getRdisp() * 0.5f;
}

void TdSensor::unhalf() { Yhalf = Xhalf = Rhalf = 0; }

bool TdSensor::sendCommand(const std::string& payload, bool allowBatterySampling) {
  // Stored before the base checks the connection, so these also describe a command that was not
  // sent.
  lastOutputs = payload;
  lastAllowBatterySampling = allowBatterySampling;
  return Sensor::sendCommand(payload, allowBatterySampling);
}

bool TdSensor::IsFromMyUnit(const std::string& text) const {
  return reply::HasSender(text, protocol::kFromUnit, ThirdPart(btName));
}

bool TdSensor::MarkMissing(const std::string& text) {
  using namespace protocol;
  SensorDataSampler* sampler = DataSampler.get();
  const bool twoAxis = dynamic_cast<TwoAxisTdDataSampler*>(sampler) != nullptr;
  const bool oneAxis = dynamic_cast<OneAxisTdDataSampler*>(sampler) != nullptr;
  // Without a one-axis or two-axis sampler it is unknown which readings were asked for, so none is
  // voided.
  if (!twoAxis && !oneAxis) return false;
  bool marked = false;
  const auto markIfLacking = [&](std::string_view marker, SampleHistory<kHistoryLength>& history) {
    if (reply::Has(text, marker)) return;
    // For a two-axis refusal that carries only Y, this voids the newest X and R and leaves Y as it
    // was just stored.
    history[0] = {kNaN, false};
    marked = true;
  };
  markIfLacking(kMarkY, Yraw);
  if (twoAxis) markIfLacking(kMarkX, Xraw);
  markIfLacking(kMarkR, Rraw);
  return marked;
}

void TdSensor::rxHandler(const std::string& text) {
  using namespace protocol;
  if (!isConnected() || btName.size() < 6) return;
  if (!IsFromMyUnit(text)) {
    if (text != kTimeout) return;
    const Overdue overdue = TakeOverdueReply();
    // Asks again: the one-axis cycle from its start, the two-axis cycle with its next step.
    if (overdue == Overdue::Lost && dynamic_cast<OneAxisTdDataSampler*>(DataSampler.get())) RestartOneAxisCycle();
    else if (overdue != Overdue::Nothing) OnReceivedMessage.Raise();
    return;
  }
  NoteReadingFault(text, {{kMarkY, kTdPositionWidth}, {kMarkX, kTdPositionWidth}, {kMarkR, kTdAngleWidth}});
  bool updated = false;
  if (reply::Has(text, kMarkY)) {
    PushSample(Yraw, reply::NumberAfter(text, kMarkY, kTdPositionWidth));
    updated = true;
  }
  if (reply::Has(text, kMarkX)) {
    PushSample(Xraw, reply::NumberAfter(text, kMarkX, kTdPositionWidth));
    updated = true;
  }
  if (reply::Has(text, kMarkR)) {
    PushSample(Rraw, reply::NumberAfter(text, kMarkR, kTdAngleWidth));
    Xraw[0].valid = true;
    updated = true;
  }
  KeepSpotAngle(text);
  if (ReadBattery(text)) updated = true;
  if (reply::Has(text, kMarkTdOk)) OnOk.Raise();
  if (reply::Has(text, kMarkTdNok) && (MarkMissing(text) || !DataSampler)) updated = true;
  if (updated) OnUpdatedValue.Raise();
  FinishReply();
}

void TdSensor::KeepSpotAngle(const std::string& text) {
  using namespace protocol;
  const bool withR = reply::Has(text, kMarkR);
  const bool shutter = lastOutputs.find(kShutter) != std::string::npos;
  if (withR && shutter) shutterAngle_ = Rraw[0].value;
  if (!reply::Has(text, kMarkY) && !reply::Has(text, kMarkX)) return;
  ++spotReplies;
  const bool exposedAtShutter = dynamic_cast<OneAxisTdDataSampler*>(DataSampler.get()) != nullptr;
  spotAngle = exposedAtShutter ? shutterAngle_ : withR ? Rraw[0].value : std::numeric_limits<float>::quiet_NaN();
}

void TdSensor::RestartOneAxisCycle() {
  // If both units lost their reply, the first to hear the text finds the other still waiting and
  // returns; the second finds nobody waiting and restarts, so the pair restarts once.
  auto* sampler = dynamic_cast<OneAxisTdDataSampler*>(DataSampler.get());
  if (!sampler) return;
  // Both units of the pair hear the lost-reply text; the last of them that still awaited a
  // reply restarts.
  for (const Sensor* unit : {sampler->Sensor1(), sampler->Sensor2()})
    if (unit && unit != this && unit->awaitingReply() && unit->DataSampler.get() == sampler) return;
  sampler->RestartSampleLoop();
}

void TdSensor::CheckChangedSensorDataSamplerType(SensorDataSampler* sampler) {
  // Dropping the listener first keeps repeated changes from adding it twice; a null or non-TD
  // sampler leaves the slot deaf.
  UnsubscribeFromOnReceivedData();
  if (!dynamic_cast<TdDataSampler*>(sampler)) return;
  SceneObject* parent = sceneObject().parent();
  SensorDataSampler* mine = parent ? parent->GetComponent<SensorDataSampler>() : nullptr;
  const auto oneAxis = [](SensorDataSampler* s) { return dynamic_cast<OneAxisTdDataSampler*>(s) != nullptr; };
  const auto twoAxis = [](SensorDataSampler* s) { return dynamic_cast<TwoAxisTdDataSampler*>(s) != nullptr; };
  // The slot listens only when the sampler on its parent object is of the same kind as the one
  // announced.
  if ((oneAxis(mine) && oneAxis(sampler)) || (twoAxis(mine) && twoAxis(sampler))) SubscribeToOnReceivedData();
}

}  // namespace tx
