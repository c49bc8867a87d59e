// The selection side of the connection manager: the user's chosen devices, the reconcile
// step that makes one connection change at a time, and the choice of slot and sampler.
#include <algorithm>

#include "link/BluetoothConnection.h"
#include "link/BtNameFilter.h"
#include "link/NameList.h"
#include "link/SensorTypes.h"
#include "link/TrammeluxBluetooth.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "sensors/LevelDataSampler.h"
#include "sensors/OneAxisTdDataSampler.h"
#include "sensors/PenDataSampler.h"
#include "sensors/Sensor.h"
#include "sensors/TwoAxisTdDataSampler.h"

namespace tx {
namespace {

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A TD slot takes a device whose type carries the slot's letter ("M" also takes "R3").
bool TdSlotTakes(std::string_view slotLetter, std::string_view type) {
  if (slotLetter == "S") return Has(type, "S");
  if (slotLetter == "M") return Has(type, "M") || Has(type, "R3");
  return false;
}

// Names a connection state for the slot list in the log.
const char* StatusText(Sensor::connectionStates status) {
  switch (status) {
    case Sensor::connectionStates::disconnected:
      return "disconnected";
    case Sensor::connectionStates::bonding:
      return "bonding";
    case Sensor::connectionStates::connecting:
      return "connecting";
    case Sensor::connectionStates::isconnected:
      return "isconnected";
    case Sensor::connectionStates::disconnecting:
      return "disconnecting";
    case Sensor::connectionStates::unbonding:
      return "unbonding";
  }
  // Reached only by a value that none of the cases names.
  return "?";
}

}  // namespace

// ---------------------------------------------------------------- the current sampler

void BluetoothConnection::SensorDataSampler(tx::SensorDataSampler* sampler) { _sensorDataSampler = sampler; }

// Makes the sampler that fits the device name the current one. The event is raised even when none
// fits, so its listeners must accept null.
void BluetoothConnection::SetSensorDataSampler(const std::string& name) {
  _sensorDataSampler = GetSensorDataSamplerType(name);
  if (!_sensorDataSampler) Log::Warning("No data sampler fits the sensor " + name);
  OnSensorDataSamplerChanged.Raise(_sensorDataSampler.get());
}

// Picks among the manager's own samplers by the type read from the device name, whatever slot the
// device uses; null for a type without a kind.
tx::SensorDataSampler* BluetoothConnection::GetSensorDataSamplerType(const std::string& name) const {
  switch (KindOfType(BtNameFilter::GetType(name))) {
    case SensorKind::TwoAxisTd:
      return twoAxisTdSensorDataSampler.get();
    case SensorKind::OneAxisTd:
      return oneAxisTdSensorDataSampler.get();
    case SensorKind::Level:
      return levelSensorDataSampler.get();
    case SensorKind::Pen:
      return penSensorDataSampler.get();
    case SensorKind::None:
      break;
  }
  return nullptr;
}

// Looks for the sampler among the slot's own parents, so it also tells whether the slot suits the
// type: a slot that sits under a level sampler alone yields null for a pen. It gives null as well
// while no slot is registered or no device is selected.
tx::SensorDataSampler* BluetoothConnection::GetSensorDataSamplerType(const std::string& type, Sensor* slot) const {
  if (!slot || ConnectableSensors.empty() || SelectedSensors.empty()) return nullptr;
  const SceneObject& object = slot->sceneObject();
  switch (KindOfType(type)) {
    case SensorKind::TwoAxisTd:
      return object.GetComponentInParent<TwoAxisTdDataSampler>();
    case SensorKind::OneAxisTd:
      return object.GetComponentInParent<OneAxisTdDataSampler>();
    case SensorKind::Level:
      return object.GetComponentInParent<LevelDataSampler>();
    case SensorKind::Pen:
      return object.GetComponentInParent<PenDataSampler>();
    case SensorKind::None:
      break;
  }
  return nullptr;
}

// ---------------------------------------------------------------- slots and queries

bool BluetoothConnection::RegisterSensor(Sensor* slot) {
  // Refuses null and a slot already in the list, so each slot is offered to a device once per
  // pass.
  if (!slot || std::find(ConnectableSensors.begin(), ConnectableSensors.end(), slot) != ConnectableSensors.end())
    return false;
  ConnectableSensors.emplace_back(slot);
  return true;
}

Sensor* BluetoothConnection::GetConnectedSensor(const std::string& name) const {
  for (const auto& slot : ConnectedSensors)
    if (slot && slot->btName == name) return slot.get();
  return nullptr;
}

bool BluetoothConnection::sensorIsConnected(const std::string& name) const { return GetConnectedSensor(name) != nullptr; }

// Searches all registered slots, not just the connected ones, so a slot that already carries the
// name counts before it appears in ConnectedSensors.
bool BluetoothConnection::sensorIsAssigned(const std::string& name) const {
  return std::any_of(ConnectableSensors.begin(), ConnectableSensors.end(),
                     [&](const Ref<Sensor>& slot) { return slot && slot->btName == name; });
}

std::vector<std::string> BluetoothConnection::getAvailableSensors() const { return SplitNames(availableSensors); }

void BluetoothConnection::HandTimeoutToConnectedSensors() {
  // Loops over a copy, because a handler may lead to a connection change that alters
  // ConnectedSensors.
  const std::vector<Ref<Sensor>> connected = ConnectedSensors;
  for (const auto& slot : connected)
    if (slot) {
      // Must precede the timeout text: a handler such as LevelSensor's acts on it only if
      // TakeOverdueReply finds a reply overdue, so one still within its deadline would otherwise
      // be passed over.
      slot->ExpireAwaitedReply();
      slot->rxHandler("timeout");
    }
}

// Sends a timeout to the slots whose reply is late, then arranges to be woken for the replies
// still awaited. The second loop runs after all handlers because a handler may have asked again
// and so set a new deadline. With a deadline of 12.5 and now at 12.0, the wake comes in 0.5.
void BluetoothConnection::HandOverdueRepliesToSensors(double now) {
  const std::vector<Ref<Sensor>> connected = ConnectedSensors;
  for (const auto& slot : connected)
    if (slot && slot->replyOverdue(now)) slot->rxHandler("timeout");
  for (const auto& slot : connected)
    if (slot && slot->awaitingReply()) engine().WakeIn(slot->replyDeadline() - now);
}

// ---------------------------------------------------------------- selection

bool BluetoothConnection::SelectSensor(const std::string& name) {
  // A name already selected counts as success, but is neither stored again nor followed by a
  // connection step.
  if (std::find(SelectedSensors.begin(), SelectedSensors.end(), name) != SelectedSensors.end()) return true;
  // Ends a running search first, so the step below need not spend itself on cancelling it.
  if (discovering) CancelDiscoveryNow();
  SelectedSensors.push_back(name);
  StoreSelection();
  ConnectionManager();
  return true;
}

bool BluetoothConnection::UnselectSensor(const std::string& name) {
  if (discovering) CancelDiscoveryNow();
  // Removes every copy of the name. An unknown name changes nothing here, yet the selection is
  // still stored and a step still runs.
  std::erase(SelectedSensors, name);
  StoreSelection();
  // What the search found stays found: the unselected device stays in the list, unticked.
  ConnectionManager();
  return true;
}

// ---------------------------------------------------------------- the reconcile step

void BluetoothConnection::ConnectionManager() {
  // Disconnecting goes first, and connecting gets its turn only when no unselected device is left
  // connected. Each call thus starts at most one change, and further changes need further calls.
  if (!disconnectUnselected()) connectSelected();
}

// Returns true when it has used up this step, be it by disconnecting a device or by ending a
// search; false means that every connected slot is still wanted.
bool BluetoothConnection::disconnectUnselected() {
  for (const auto& slot : ConnectedSensors) {
    if (!slot || std::find(SelectedSensors.begin(), SelectedSensors.end(), slot->btName) != SelectedSensors.end())
      continue;
    // A search keeps the radio busy: end it first, disconnect on a later step.
    if (discovering)
      CancelDiscovery();
    else
      slot->disconnect();
    // Leaves the loop at once: disconnect may alter the list being walked, and other unselected
    // devices wait for a later step.
    return true;
  }
  return false;
}

// Tries the selected names in order and stops at the first that uses up the step. The copy keeps
// the loop valid if a listener of OnFoundUnit changes the selection.
bool BluetoothConnection::connectSelected() {
  const std::vector<std::string> selection = SelectedSensors;
  for (const std::string& name : selection) {
    if (sensorIsConnected(name)) continue;
    if (Has(availableSensors, name)) {
      // A name that some slot already carries is left alone, so one device is not given to two
      // slots. If no slot takes this name, the next one gets its chance.
      if (!sensorIsAssigned(name) && tryConnectSensor(name)) return true;
    } else {
      // Raised once for each selected name that is neither connected nor among the found devices;
      // the loop then goes on, and this alone does not make the result true.
      OnFoundUnit.Raise();
    }
  }
  return false;
}

// Offers the device to the slots in the order they were registered and stops at the first that
// accepts. True means the step is used, not that the device is connected: ending a search also
// returns true, and the connection is left to a later step.
bool BluetoothConnection::tryConnectSensor(const std::string& name) {
  const std::string type = BtNameFilter::GetType(name);
  const bool td = IsTdType(type);
  const std::vector<Ref<Sensor>> slots = ConnectableSensors;
  for (const auto& ref : slots) {
    Sensor* slot = ref.get();
    if (!slot) continue;
    tx::SensorDataSampler* sampler = GetSensorDataSamplerType(type, slot);
    // Passes over slots of another kind and slots that are busy in any way, including those still
    // disconnecting.
    if (!sampler || slot->connectStatus() != Sensor::connectionStates::disconnected) continue;
    if (discovering) {
      CancelDiscovery();
      return true;
    }
    // Put together before the attempt because both refusals below log the same text.
    const std::string warning = "Sensor " + name + " (type " + type + ") does not fit slot " + slot->name() +
                                " (" + slot->TypeString + ") or could not connect";
    // Only TD types are checked by letter; for level and pen devices the sampler found above the
    // slot is enough. A slot \"S\" refuses a type without an S, and the search goes on to the next
    // slot.
    if (td && !TdSlotTakes(slot->TypeString, type)) {
      Log::Warning(warning);
      continue;
    }
    if (!slot->Connect(name, [this] { OnConnectedSensorBatteryUpdated(); })) {
      Log::Warning(warning);
      continue;
    }
    // Set only once Connect has accepted, so a refused slot keeps its earlier sampler.
    slot->DataSampler = sampler;
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- diagnostics

std::string BluetoothConnection::LogListSelections() const { return "Selected: " + JoinNames(SelectedSensors, ", "); }

// Lists each registered slot with its type letter, socket, device name or \"free\", and state.
std::string BluetoothConnection::LogListAvailable() const {
  std::string text = "Slots:";
  for (const auto& slot : ConnectableSensors) {
    if (!slot) continue;
    text += "\n  " + slot->name() + " [" + slot->TypeString + "] socket " + std::to_string(slot->btSocket) + ": " +
            (slot->btName.empty() ? "free" : slot->btName) + " " + StatusText(slot->connectStatus());
  }
  return text;
}

std::string BluetoothConnection::LogListConnected() const {
  std::vector<std::string> names;
  for (const auto& slot : ConnectedSensors)
    if (slot) names.push_back(slot->btName);
  return "Connected: " + JoinNames(names, ", ");
}

std::string BluetoothConnection::LogListFound() const { return "Found: " + JoinNames(getAvailableSensors(), ", "); }

// Joins the four lists, prints them through Debugprint and returns the same text to the caller.
std::string BluetoothConnection::LogAll() const {
  const std::string all = LogListSelections() + "\n" + LogListAvailable() + "\n" + LogListConnected() + "\n" + LogListFound();
  TrammeluxBluetooth::Debugprint(all);
  return all;
}

}  // namespace tx
