#include "link/BluetoothConnection.h"

#include "link/NameList.h"
#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "link/TrammeluxBluetooth.h"
#include "link/Utf16.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/SettingsStore.h"
#include "platform/plugin/PermissionService.h"

namespace tx {
namespace {

constexpr double kDiscoveryStartDelay = 0.5;
// The adapter states as the plugin's error texts name them.
constexpr const char* kAdapterNotAvailable = "Bluetooth adapter not available";
constexpr const char* kNotEnabled = "Bluetooth not enabled";
constexpr const char* kNotRunning = "Bluetooth not running";
constexpr double kDiscoveryCancelDelay = 0.2;
constexpr std::size_t kSenderIdLength = 6;
// Android has separate Bluetooth scan and connect permissions from API level 31 on; up to 30 a
// device search needs location access.
constexpr int kLastApiWithLocationPermission = 30;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The API level in the two characters right after the first "-" of the operating-system
// text ("... API-30 ..."); nothing when they hold no integer.
std::optional<int> ApiLevel(std::string_view os) {
  const std::size_t dash = os.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto field = utf16::Slice(os, dash + 1, 2);
  if (!field) return std::nullopt;
  std::string_view digits = *field;
  while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front()))) digits.remove_prefix(1);
  while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back()))) digits.remove_suffix(1);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  int level = 0;
  // The field has two characters, so level cannot overflow: "30" gives 3, then 3 * 10 + 0 = 30.
  // One other character, as in "3a", voids the whole field.
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    level = level * 10 + (c - '0');
  }
  return level;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void BluetoothConnection::Awake() {
  UpdateOnlyWhenWoken();  // wakes itself for the reply time-out and the reconcile step
  ticker = Now();
  OnSensorConnected.Add(this, &BluetoothConnection::SetSensorDataSampler);
  // Registered here, before Start creates the plugin instance, so that its first texts find a
  // handler.
  RegisterMessageHandler(kCallbackMethod, [this](const std::string& text) { rxHandler(text); });
}

void BluetoothConnection::Start() {
  TrammeluxBluetooth::createBTInstance(sceneObject().name(), kCallbackMethod);
  TrammeluxBluetooth::comDebugOn(false);
  CheckPermissions();
  // Must come before the test below, which searches only when a stored selection exists.
  LoadSelection();
  requestBluetooth();
  if (!SelectedSensors.empty()) StartDiscovery();
}

void BluetoothConnection::OnDestroy() { OnSensorConnected.Remove(this, &BluetoothConnection::SetSensorDataSampler); }

void BluetoothConnection::Update() {
  const double now = Now();
  if (waitingForMessage && now > SensorMessageTimeout) {
    // Cleared before the event: a listener may send the next command at once, and clearing
    // afterwards would end that new wait.
    waitingForMessage = false;
    OnReceivedData.Raise(std::string("timeout"));
  }
  HandOverdueRepliesToSensors(now);
  if (now - ticker > kTickSeconds) {
    ConnectionManager();
    ticker = now;
  }
  // Comes last so that the wake-up is worked out from the new ticker and from any deadline that a
  // listener set above.
  WakeForNextCheck();
}

void BluetoothConnection::WakeForNextCheck() {
  const double now = Now();
  // With the last tick at 10.0 and now at 10.5, this asks for a wake-up in 1.5 s.
  engine().WakeIn(ticker + kTickSeconds - now);
  if (waitingForMessage) engine().WakeIn(SensorMessageTimeout - now);
}

double BluetoothConnection::Now() const { return engine().time().time(); }

// ---------------------------------------------------------------- the current sampler

tx::SensorDataSampler* BluetoothConnection::SensorDataSampler() const { return _sensorDataSampler.get(); }


// ---------------------------------------------------------------- permissions

void BluetoothConnection::CheckPermissions() {
  PermissionService* permissions = engine().services().Get<PermissionService>();
  // Without a permission service nothing is asked for, and the search goes on regardless.
  if (!permissions) return;
  AskFor(*permissions, "android.permission.READ_EXTERNAL_STORAGE");
  AskFor(*permissions, "android.permission.WRITE_EXTERNAL_STORAGE");
  const ApplicationInfo* app = engine().services().Get<ApplicationInfo>();
  // A system that names no API level is treated as a current one.
  const std::optional<int> level = app ? ApiLevel(app->operatingSystem) : std::nullopt;
  if (level && *level <= kLastApiWithLocationPermission) {
    Log::Debug("System API level: " + std::to_string(*level) + ". Requesting location permission.");
    AskFor(*permissions, "android.permission.ACCESS_FINE_LOCATION");
    AskFor(*permissions, "android.permission.ACCESS_COARSE_LOCATION");
  } else {
    AskFor(*permissions, "android.permission.BLUETOOTH_SCAN");
    AskFor(*permissions, "android.permission.BLUETOOTH_CONNECT");
  }
}

void BluetoothConnection::AskFor(PermissionService& permissions, const std::string& permission) {
  // StartDiscovery comes through here on each search; a permission with any status but ShouldAsk
  // is not requested again.
  if (permissions.Check(permission) == PermissionStatus::ShouldAsk) permissions.Request(permission);
}

// ---------------------------------------------------------------- search

bool BluetoothConnection::StartDiscovery() {
  CheckPermissions();
  // The list stays while the search runs, so that no row vanishes under a finger.
  staleSensors.clear();
  for (std::string& name : getAvailableSensors())
    if (!sensorIsConnected(name)) staleSensors.push_back(std::move(name));
  StartRoutine(StartDiscoveryAfterDelay());
  return true;
}

bool BluetoothConnection::isStale(const std::string& name) const {
  return std::find(staleSensors.begin(), staleSensors.end(), name) != staleSensors.end();
}

void BluetoothConnection::DropStaleSensors() {
  std::vector<std::string> kept;
  for (std::string& name : getAvailableSensors()) {
    const bool selected = std::find(SelectedSensors.begin(), SelectedSensors.end(), name) != SelectedSensors.end();
    if (!isStale(name) || selected || sensorIsConnected(name)) kept.push_back(std::move(name));
  }
  staleSensors.clear();
  const std::string before = std::exchange(availableSensors, JoinNames(kept));
  if (availableSensors != before) OnFoundUnit.Raise();
}

void BluetoothConnection::CancelDiscovery() { StartRoutine(CancelDiscoveryAfterDelay()); }

void BluetoothConnection::CancelDiscoveryNow() { TrammeluxBluetooth::cancelDiscovery(); }

Routine BluetoothConnection::StartDiscoveryAfterDelay() {
  co_await WaitForSeconds{kDiscoveryStartDelay};
  TrammeluxBluetooth::startDiscovery(false, true);
}

Routine BluetoothConnection::CancelDiscoveryAfterDelay() {
  co_await WaitForSeconds{kDiscoveryCancelDelay};
  CancelDiscoveryNow();
}

// ---------------------------------------------------------------- commands and texts

std::string BluetoothConnection::sendCommand(const std::string& frame, int socket, double timeoutSeconds) {
  // One flag and one deadline serve all sockets, so a second command replaces the deadline of the
  // first. Both are set before the frame is sent, so a reply that arrives during the call finds
  // the wait open.
  waitingForMessage = true;
  SensorMessageTimeout = Now() + timeoutSeconds;
  WakeForNextCheck();
  return TrammeluxBluetooth::sendCommand(frame, socket);
}

void BluetoothConnection::OnConnectedSensorBatteryUpdated() { OnUpdatedConnectedSensorBattery.Raise(); }

void BluetoothConnection::requestBluetooth() { TrammeluxBluetooth::requestBluetooth(); }

void BluetoothConnection::rxHandler(const std::string& text) {
  const std::string_view all = text;
  const std::size_t first = all.find(':');
  // A reply has "<0" ahead of its first colon; a text without a colon is searched whole.
  // Everything else counts as an event.
  if (!Contains(all.substr(0, first), "<0")) {
    HandleConnectionEvent(text);
    return;
  }
  if (first != std::string_view::npos) {
    const std::string_view rest = all.substr(first + 1);
    const std::string_view senderId = rest.substr(0, rest.find(':'));
    // The field between the first and second colon must be 6 long. A reply that fails this is
    // dropped without ending the wait, so the time-out still runs.
    if (utf16::Length(senderId) != kSenderIdLength) return;
  }
  // Cleared before the event, as in Update, so that a listener can send the next command from its
  // handler.
  waitingForMessage = false;
  OnReceivedData.Raise(text);
}

void BluetoothConnection::HandleConnectionEvent(const std::string& text) {
  bool reconcile = true;
  if (Contains(text, "found bt:")) {
    // A name seen again is no longer stale; the record below ignores it as known.
    const std::size_t start = text.find("found bt:") + 9;
    const std::size_t end = text.find(';', start);
    const bool seenAgain = end != std::string::npos && std::erase(staleSensors, text.substr(start, end - start)) > 0;
    reconcile = RecordFoundDevice(text);
    if (reconcile || seenAgain) OnFoundUnit.Raise();
  } else if (Contains(text, "disconnected bt:") || Contains(text, "connected socket") ||
             Contains(text, "connect socket failed")) {
    OnConnectionChanged.Raise(text);
  } else if (Contains(text, "discovery started")) {
    discovering = true;
    OnDiscoveryChanged.Raise();
    reconcile = false;
  } else if (Contains(text, "discovery finished")) {
    discovering = false;
    DropStaleSensors();
    OnDiscoveryChanged.Raise();
  } else if (Contains(text, "Error: Bluetooth adapter not available")) {
    SetAdapterState(kAdapterNotAvailable);
    OnBluetoothError.Raise(false, false);
    reconcile = false;
  } else if (Contains(text, "Error: Bluetooth not enabled")) {
    SetAdapterState(kNotEnabled);
    reconcile = false;
  } else if (Contains(text, "Error: Bluetooth not running")) {
    SetAdapterState(kNotRunning);
    OnBluetoothError.Raise(false, false);
    reconcile = false;
  } else if (Contains(text, "Bluetooth enabled")) {
    SetAdapterState({});
  } else if (Contains(text, "BT state: on")) {
    SetAdapterState({});
    TrammeluxBluetooth::createBTInstance(sceneObject().name(), kCallbackMethod);
    // The adapter forgot what it had found: search again for the selection, as at start-up.
    if (!SelectedSensors.empty()) StartDiscovery();
    reconcile = false;
  } else if (Contains(text, "BT state: off")) {
    SetAdapterState(kNotEnabled);
    OnBluetoothError.Raise(false, false);
    reconcile = false;
  } else if (Contains(text, ":Nok:")) {
    HandTimeoutToConnectedSensors();
  }
  if (reconcile) ConnectionManager();
}

void BluetoothConnection::SetAdapterState(std::string state) {
  // Repeated reports of one state stop here, so listeners hear only of real changes.
  if (state == adapterState) return;
  adapterState = std::move(state);
  OnAdapterStateChanged.Raise();
}

// The name starts 9 characters after "found bt:". A new "QK-" name (not "QK-BT-") runs up to
// the first ";"; otherwise only a "VORN" pen is recorded, by its 15 characters.
bool BluetoothConnection::RecordFoundDevice(const std::string& text) {
  constexpr std::size_t kMarkerLength = 9, kShortKey = 11, kVornName = 15;
  // 20 is the 9 characters of the marker plus the 11 of the key; the 24 further down is 9 plus 15.
  if (utf16::Length(text) < 20) return false;
  const std::size_t at = text.find("found bt:");
  const std::size_t nameStart = at + kMarkerLength;
  const auto key = utf16::Slice(text, nameStart, kShortKey);
  if (!key) return false;
  // This looks for the 11 characters anywhere in the joined list, not name by name.
  const bool known = Contains(availableSensors, *key);
  std::string name;
  // A listed "QK-" device also takes this branch, where the test for a "VORN" name turns it away
  // unless the text holds one.
  if (known || !Contains(text, "QK-") || Contains(text, "QK-BT-")) {
    if (utf16::Length(text) < 24) return false;
    const auto vorn = utf16::Slice(text, nameStart, kVornName);
    if (!vorn || Contains(availableSensors, *vorn)) return false;
    if (!Contains(text, "VORN-P") && !Contains(text, "VORN-2220")) return false;
    name = *vorn;
  } else {
    const std::size_t end = text.find(';');
    // In "found bt:QK-SM-12345;" the name starts at 9 and the ";" is at 20, which gives 11
    // characters. A ";" at or before the start would mean an empty name or a negative length.
    if (end == std::string::npos || end <= nameStart) return false;
    name = text.substr(nameStart, end - nameStart);
  }
  // The separator goes only between names, so getAvailableSensors finds no empty entry at either
  // end.
  if (!availableSensors.empty()) availableSensors += ';';
  availableSensors += name;
  return true;
}

// ---------------------------------------------------------------- stored selection

SettingsStore* BluetoothConnection::settings() const { return engine().services().Get<SettingsStore>(); }

void BluetoothConnection::LoadSelection() {
  SelectedSensors.clear();
  SettingsStore* store = settings();
  // Without a store the selection stays empty, and Start begins no search.
  if (!store) return;
  SelectedSensors = SplitNames(store->GetString(kSelectedSensorsKey, ""));
  // A damaged entry without a name selects nothing.
  std::erase(SelectedSensors, std::string());
}

void BluetoothConnection::StoreSelection() {
  SettingsStore* store = settings();
  // Without a store the selection lasts only as long as this component.
  if (!store) return;
  store->SetString(kSelectedSensorsKey, JoinNames(SelectedSensors));
}

}  // namespace tx
