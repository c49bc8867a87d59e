#include "sensors/Sensor.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "link/BluetoothConnection.h"
#include "link/TrammeluxBluetooth.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "sensors/ReplyFields.h"
#include "link/SensorProtocol.h"

namespace tx {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text holds `prefix` followed by the socket number as a whole number, so socket 1
// does not match an event about socket 10.
bool ContainsSocket(std::string_view text, std::string_view prefix, int socket) {
  const std::string needle = std::string(prefix) + std::to_string(socket);
  for (auto at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + 1)) {
    const std::size_t end = at + needle.size();
    if (end == text.size() || !IsDigit(text[end])) return true;
  }
  return false;
}

}  // namespace

// The status is stored before the event, so listeners already see the slot as connected. Other
// changes raise nothing here.
void Sensor::connectStatus(connectionStates status) {
  _connectStatus = status;
  if (status == connectionStates::isconnected) OnSensorConnected.Raise();
}

void Sensor::Start() {
  if (!btConnection) return;
  btConnection->OnConnectionChanged.Add(this, &Sensor::connectionHandler);
  btConnection->OnSensorDataSamplerChanged.Add(this, &Sensor::CheckChangedSensorDataSamplerType);
}

void Sensor::OnDestroy() {
  if (!btConnection) return;
  btConnection->OnConnectionChanged.Remove(this, &Sensor::connectionHandler);
  btConnection->OnSensorDataSamplerChanged.Remove(this, &Sensor::CheckChangedSensorDataSamplerType);
  UnsubscribeFromOnReceivedData();
}

// The base drops the data subscription for any sampler; a sensor kind overrides this to subscribe
// again when the sampler suits it, as PenSensor does.
void Sensor::CheckChangedSensorDataSamplerType(SensorDataSampler*) { UnsubscribeFromOnReceivedData(); }

bool Sensor::Connect(const std::string& name, std::function<void()> batteryCallback) {
  if (!Connect(name)) return false;
  // Callbacks of an earlier connection go first, or they would still be called for this one.
  ForgetConnectBatteryListeners();
  if (batteryCallback) connectBatteryListeners_.push_back(OnUpdatedBattery.Add(std::move(batteryCallback)));
  return true;
}

bool Sensor::Connect(const std::string& name) {
  if (!btName.empty()) return false;
  if (_connectStatus == connectionStates::connecting || _connectStatus == connectionStates::isconnected) return false;
  if (!TrammeluxBluetooth::connectDevice(name, btSocket)) return false;
  // The name is stored only once the request was accepted, because a filled name makes later
  // Connect calls fail until SetFree clears it.
  btName = name;
  connectStatus(connectionStates::connecting);
  if (btConnection) btConnection->OnSensorConnected.Raise(name);
  return true;
}

void Sensor::disconnect() {
  ForgetConnectBatteryListeners();
  const bool bound =
      _connectStatus == connectionStates::connecting || _connectStatus == connectionStates::isconnected;
  // btName stays set here: connectionHandler still needs it to recognise the closing event, and
  // SetFree clears it then.
  if (bound && TrammeluxBluetooth::disconnectDevice(btName, btSocket)) connectStatus(connectionStates::disconnecting);
}

void Sensor::ForgetConnectBatteryListeners() {
  for (const auto handle : connectBatteryListeners_) OnUpdatedBattery.Remove(handle);
  connectBatteryListeners_.clear();
}

bool Sensor::sendCommand(const std::string& payload, bool allowBatterySampling) {
  // Counts only commands that allow it. With an interval of 5, every fifth such command carries
  // the battery request, joined to its payload so that both count as one awaited reply.
  if (allowBatterySampling && --batteryCounter <= 0) {
    batteryCounter = kBatteryInterval;
    return _sendCommand(payload + protocol::kCommandSeparator + protocol::Get(protocol::kBatteryPercent));
  }
  return _sendCommand(payload);
}

bool Sensor::_sendCommand(const std::string& payload) {
  if (_connectStatus != connectionStates::isconnected || !btConnection) return false;
  const std::string receiver = std::string(protocol::kUnitIdPrefix).append(Serial());
  btConnection->sendCommand(convertOutput(protocol::kAppId, receiver, payload), btSocket, kReplyTimeoutSeconds);
  ++awaitedReplies_;
  // One deadline serves all awaited replies, so each new command moves it back.
  replyDeadline_ = Now() + kReplyTimeoutSeconds;
  return true;
}

double Sensor::Now() const { return engine().time().time(); }

void Sensor::FinishReply() {
  missedReplies_ = 0;
  if (lateReplies_ > 0 && Now() <= lateRepliesUntil_) {
    --lateReplies_;
    if (awaitedReplies_ > 0) {
      answeredByLateReply_ = true;
      replyDeadline_ = std::min(replyDeadline_, Now() + kAfterLateReplySeconds);
    }
    return;
  }
  lateReplies_ = 0;
  answeredByLateReply_ = false;
  if (awaitedReplies_ == 0) return;
  --awaitedReplies_;
  OnReceivedMessage.Raise();
}

Sensor::Overdue Sensor::TakeOverdueReply() {
  if (!replyOverdue(Now())) return Overdue::Nothing;
  if (std::exchange(answeredByLateReply_, false)) {
    --awaitedReplies_;  // its answer was the reply taken for a late one
    return Overdue::Answered;
  }
  // All waiting commands are given up together but count as one miss: with two awaited,
  // lateReplies_ grows by 2 and missedReplies_ by 1. Any finished reply resets the misses, so only
  // an unbroken run leads to a disconnect.
  lateReplies_ += awaitedReplies_;
  lateRepliesUntil_ = Now() + kLateReplySeconds;
  awaitedReplies_ = 0;
  ++missedReplies_;
  OnNok.Raise();
  if (missedReplies_ >= kMaxMissedReplies) {
    Log::Warning("No reply from " + btName + " " + std::to_string(missedReplies_) + " times in a row: connecting it anew");
    disconnect();
  }
  return Overdue::Lost;
}

void Sensor::ForgetAwaitedReplies() {
  awaitedReplies_ = lateReplies_ = missedReplies_ = 0;
  readingFault_ = ReadingFault::none;
  answeredByLateReply_ = false;
}

std::string Sensor::convertOutput(std::string_view senderId, std::string_view receiverId, std::string_view payload) {
  return protocol::Frame(senderId, receiverId, payload);
}

// The part after the last dash, so "QK-BT-0123" gives "0123"; a name without a dash is used whole.
// The view points into btName and is valid only until that changes.
std::string_view Sensor::Serial() const {
  const std::string_view name = btName;
  const auto dash = name.rfind('-');
  return dash == std::string_view::npos ? name : name.substr(dash + 1);
}

// True means that the marker was present, even when the percentage could not be read; batterylevel
// then keeps its old value.
bool Sensor::ReadBattery(std::string_view text) {
  if (!reply::Has(text, protocol::kMarkBattery)) return false;
  if (const auto percent = reply::BatteryPercent(text)) {
    batterylevel = *percent;
    OnUpdatedBattery.Raise();
  }
  return true;
}

void Sensor::NoteReadingFault(std::string_view text,
                              std::initializer_list<std::pair<std::string_view, int>> fields) {
  std::optional<ReadingFault> worst;
  for (const auto& [marker, width] : fields) {
    const auto state = reply::StateAfter(text, marker, static_cast<std::size_t>(width));
    if (!state) continue;
    const ReadingFault fault = *state == reply::FieldState::garbled      ? ReadingFault::garbled
                               : *state == reply::FieldState::outOfRange ? ReadingFault::outOfRange
                                                                         : ReadingFault::none;
    worst = std::max(worst.value_or(ReadingFault::none), fault);
  }
  if (!worst) return;
  readingFault_ = *worst;
  lastReadingAt_ = Now();
}

void Sensor::RaiseOkOrNok(std::string_view text) {
  if (reply::Has(text, protocol::kMarkOk)) OnOk.Raise();
  if (reply::Has(text, protocol::kMarkNok) || reply::Has(text, protocol::kTimeout)) OnNok.Raise();
}

void Sensor::SubscribeToOnReceivedData() {
  if (!btConnection) return;
  // Removing first keeps a repeated call from delivering each reply twice.
  btConnection->OnReceivedData.Remove(this, &Sensor::rxHandler);
  btConnection->OnReceivedData.Add(this, &Sensor::rxHandler);
}

void Sensor::UnsubscribeFromOnReceivedData() {
  if (btConnection) btConnection->OnReceivedData.Remove(this, &Sensor::rxHandler);
}

bool Sensor::ConcernsThisSlot(const std::string& text) const {
  return text.find(btName) != std::string::npos || ContainsSocket(text, "socket ", btSocket) ||
         ContainsSocket(text, "socket failed ", btSocket);
}

void Sensor::SetFree() {
  connectStatus(connectionStates::disconnected);
  btName.clear();
  ForgetAwaitedReplies();
}

void Sensor::connectionHandler(const std::string& text) {
  if (!btConnection || !DataSampler || btName.size() < 2 || !ConcernsThisSlot(text)) return;
  auto& connected = btConnection->ConnectedSensors;
  if (text.find("disconnected bt:") != std::string::npos) {
    SetFree();
    std::erase_if(connected, [this](const Ref<Sensor>& s) { return s.get() == this; });
  } else if (text.find("connected socket") != std::string::npos) {
    ForgetAwaitedReplies();
    lastReadingAt_ = Now();  // a fresh link has until its first reading is due
    connectStatus(connectionStates::isconnected);
    if (std::find(connected.begin(), connected.end(), this) == connected.end()) connected.emplace_back(this);
  } else if (text.find("connect socket failed") != std::string::npos) {
    SetFree();
  } else {
    return;
  }
  OnConnectionChanged.Raise(this);
}

}  // namespace tx
