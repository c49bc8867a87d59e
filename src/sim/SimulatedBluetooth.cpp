#include "sim/SimulatedBluetooth.h"

#include <algorithm>
#include <limits>

#include "link/NameList.h"
#include "link/PluginEvents.h"
#include "link/TrammeluxBluetooth.h"
#include "platform/Engine.h"
#include "sim/FirmwareFrame.h"

namespace tx {
namespace {

constexpr double kEventDelay = 0.05;        // from a request to the plugin's first event text
// Advertising sensors are all heard within the first fraction of a second of a search.
constexpr double kFirstFound = 0.2;         // from the start of a search to the first device
constexpr double kFoundSpacing = 0.02;
constexpr double kFoundJitter = 0.02;
constexpr double kUserEnablesAfter = 1.0;
// A late reply comes after the app has given up waiting for it (1 s).
constexpr double kLateReplyMin = 1.2;
constexpr double kLateReplyMax = 3.0;

}  // namespace

SimulatedBluetooth::SimulatedBluetooth(Engine& engine, const SimulatorConfig& config)
    : SimulatedBluetooth(engine, config, [&config] {
        std::vector<std::unique_ptr<VirtualDevice>> devices;
        for (const auto& d : config.devices) devices.push_back(VirtualDevice::Create(d.settings));
        return devices;
      }()) {}

SimulatedBluetooth::SimulatedBluetooth(Engine& engine, const SimulatorConfig& config,
                                       std::vector<std::unique_ptr<VirtualDevice>> devices)
    : engine_(engine), config_(config), random_(config.seed), bluetoothOn_(config.bluetoothOn) {
  // The list of units must be complete before anything is scheduled and must not grow later,
  // because queued actions keep pointers and indexes into it.
  for (std::size_t i = 0; i < devices.size(); ++i) {
    Unit unit;
    unit.device = std::move(devices[i]);
    if (i < config.devices.size()) unit.timing = config.devices[i];
    units_.push_back(std::move(unit));
  }
  // Fault times count from this moment, since Schedule adds them to the current clock.
  ScheduleFaults(config.faults);
  engine_.routines().Start(Pump(), this);
}

// The pump and the queued actions use this object, so the routine is stopped before the members
// go.
SimulatedBluetooth::~SimulatedBluetooth() {
  TrammeluxBluetooth::DetachBridge(this);
  engine_.routines().StopAllOf(this);
}

// ---------------------------------------------------------------- clock and texts

double SimulatedBluetooth::Now() const { return engine_.time().unscaledTime(); }

// The generator gives 32 bits, so the fraction is at least 0 and below 1: a draw of 2147483648
// between 1.2 and 3.0 gives 2.1. Equal bounds still use up one draw, which shifts the later ones.
double SimulatedBluetooth::Uniform(double low, double high) {
  return low + (high - low) * (static_cast<double>(random_()) / 4294967296.0);
}

// A negative delay counts as zero. Even then the action waits for RunDue and never runs inside
// this call.
void SimulatedBluetooth::Schedule(double delay, std::function<void()> action) {
  pending_.push_back({Now() + std::max(0.0, delay), nextOrder_++, std::move(action)});
  std::push_heap(pending_.begin(), pending_.end());
}

void SimulatedBluetooth::RunDue() {
  while (!pending_.empty() && pending_.front().at <= Now()) {
    std::pop_heap(pending_.begin(), pending_.end());
    // The action is taken off the heap before it runs, because it may call Schedule and so
    // rearrange or reallocate pending_. What it schedules without delay still runs in this loop.
    std::function<void()> action = std::move(pending_.back().action);
    pending_.pop_back();
    action();
  }
}

// With nothing pending the deadline is infinite, so the pump sleeps until an action is scheduled.
double SimulatedBluetooth::NextDueAt() const {
  return pending_.empty() ? std::numeric_limits<double>::infinity() : pending_.front().at;
}

Routine SimulatedBluetooth::Pump() {
  for (;;) {
    RunDue();
    // Sleeps until the earliest scheduled action; one scheduled meanwhile moves the wake-up.
    co_await WaitUntilDeadline{[this] { return NextDueAt(); }};
  }
}

void SimulatedBluetooth::Post(std::string text) {
  // Recording comes before the check for a target, so a test can read texts even when no scene
  // object is bound.
  if (recording_) posted_.push_back({Now(), text});
  if (!objectName_.empty() && !methodName_.empty()) engine_.PostMessage(objectName_, methodName_, std::move(text));
}

void SimulatedBluetooth::ScheduleFaults(const std::vector<SimulatedFault>& faults) {
  using K = SimulatedFault::Kind;
  for (const SimulatedFault& f : faults) {
    Schedule(f.at, [this, f] {
      switch (f.kind) {
        case K::BluetoothOff:
          SetBluetoothEnabled(false);
          break;
        case K::BluetoothOn:
          SetBluetoothEnabled(true);
          break;
        case K::Disconnect:
          DisconnectSuddenly(f.device);
          break;
        case K::LoseReplies:
          LoseNextReplies(f.device, f.count);
          break;
        case K::GarbleReplies:
          GarbleNextReplies(f.device, f.count);
          break;
        case K::DuplicateReplies:
          DuplicateNextReplies(f.device, f.count);
          break;
      }
    });
  }
}

// ---------------------------------------------------------------- lookups

SimulatedBluetooth::Unit* SimulatedBluetooth::ByAddress(const std::string& address) {
  for (auto& u : units_)
    if (u.device->address() == address) return &u;
  return nullptr;
}

SimulatedBluetooth::Unit* SimulatedBluetooth::ByName(const std::string& name) {
  for (auto& u : units_)
    if (u.device->name() == name) return &u;
  return nullptr;
}

const SimulatedBluetooth::Unit* SimulatedBluetooth::ByName(const std::string& name) const {
  for (const auto& u : units_)
    if (u.device->name() == name) return &u;
  return nullptr;
}

// A unit that is still disconnecting holds its socket, so A_connectDevice refuses that socket
// until the link has ended.
SimulatedBluetooth::Unit* SimulatedBluetooth::OnSocket(int socket) {
  for (auto& u : units_)
    if (u.socket == socket && u.state != LinkState::Idle) return &u;
  return nullptr;
}

VirtualDevice* SimulatedBluetooth::Device(const std::string& name) const {
  const Unit* u = ByName(name);
  return u ? u->device.get() : nullptr;
}

bool SimulatedBluetooth::IsConnected(const std::string& name) const {
  const Unit* u = ByName(name);
  return u && u->state == LinkState::Connected;
}

bool SimulatedBluetooth::PassesFilter(const std::string& name) const {
  if (unitFilter_.empty()) return true;
  // An entry matches anywhere in the name, with case respected. Empty entries are skipped, since
  // an empty string would be found in any name.
  for (const std::string& entry : SplitNames(unitFilter_))
    if (!entry.empty() && name.find(entry) != std::string::npos) return true;
  return false;
}

// ---------------------------------------------------------------- binding

bool SimulatedBluetooth::GetInstance(const std::string& objectName, int) {
  objectName_ = objectName;
  return true;
}

void SimulatedBluetooth::A_SetupRxCallback(const std::string& methodName) { methodName_ = methodName; }

bool SimulatedBluetooth::AdapterReady() {
  // A missing adapter is tested first, so a request posts one reason at most, and posts it
  // immediately rather than after kEventDelay.
  if (!config_.adapterPresent) {
    Post(std::string(plugin_event::kAdapterMissing));
    return false;
  }
  if (!bluetoothOn_) {
    Post(std::string(plugin_event::kNotEnabled));
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- search

bool SimulatedBluetooth::A_startBleDiscovery() { return StartSearch(true); }

bool SimulatedBluetooth::A_startDiscovery() { return StartSearch(false); }

bool SimulatedBluetooth::StartSearch(bool lowEnergy) {
  if (!AdapterReady()) return false;
  const std::uint64_t search = ++search_;
  discovering_ = true;
  // A new search forgets what the last one found, except the devices that are linked.
  std::erase_if(foundOrder_, [this](std::size_t i) { return units_[i].state == LinkState::Idle; });
  for (auto& u : units_) u.found = false;
  for (std::size_t i : foundOrder_) units_[i].found = true;
  Schedule(kEventDelay, [this, search] {
    if (search == search_) Post(std::string(plugin_event::kDiscoveryStarted));
  });
  // The sensors advertise on low energy only; a linked sensor does not advertise.
  int slot = 0;
  for (std::size_t i = 0; lowEnergy && i < units_.size(); ++i) {
    Unit& u = units_[i];
    if (!u.timing.advertising || !u.switchedOn || u.state != LinkState::Idle || !PassesFilter(u.device->name())) continue;
    const double at = std::min(kFirstFound + kFoundSpacing * slot++ + Uniform(0, kFoundJitter),
                               config_.discoverySeconds - kEventDelay);
    Schedule(at, [this, search, i] {
      Unit& unit = units_[i];
      if (search != search_ || unit.found) return;
      unit.found = true;
      foundOrder_.push_back(i);
      Post(plugin_event::Found(unit.device->name(), unit.device->address()));
    });
  }
  Schedule(config_.discoverySeconds, [this, search] {
    if (search != search_) return;
    ++search_;
    discovering_ = false;
    Post(std::string(plugin_event::kDiscoveryFinished));
  });
  return true;
}

bool SimulatedBluetooth::A_cancelDiscovery() {
  if (!bluetoothOn_ || !config_.adapterPresent) return false;
  if (!discovering_) return true;
  // This also silences the finish queued by StartSearch, which is why a cancelled search schedules
  // its own.
  ++search_;
  discovering_ = false;
  Schedule(kEventDelay, [this] { Post(std::string(plugin_event::kDiscoveryFinished)); });
  return true;
}

std::vector<std::string> SimulatedBluetooth::A_getFoundDevices() {
  std::vector<std::string> entries;
  // Devices still linked from an earlier search come first, then the new ones in the order they
  // were heard.
  for (std::size_t i : foundOrder_) entries.push_back(units_[i].device->name() + ";" + units_[i].device->address());
  return entries;
}

// ---------------------------------------------------------------- connections

bool SimulatedBluetooth::A_connectDevice(const std::string& address, int socket) {
  if (!bluetoothOn_ || !config_.adapterPresent) return false;
  Unit* unit = ByAddress(address);
  if (!unit || unit->state != LinkState::Idle || OnSocket(socket)) return false;
  unit->state = LinkState::Connecting;
  unit->socket = socket;
  const std::uint64_t link = ++unit->link;
  Schedule(config_.connectSeconds, [this, unit, link, socket] {
    if (unit->link != link || unit->state != LinkState::Connecting) return;
    const std::string name = unit->device->name();
    if (unit->timing.refusesConnection || !unit->switchedOn) {
      EndLink(*unit);
      Post(plugin_event::ConnectFailed(socket, name));
      return;
    }
    unit->state = LinkState::Connected;
    Post(plugin_event::Connected(socket, name));
  });
  return true;
}

bool SimulatedBluetooth::A_disconnectDevice(const std::string& address, int socket) {
  Unit* unit = ByAddress(address);
  if (!unit || unit->socket != socket ||
      (unit->state != LinkState::Connecting && unit->state != LinkState::Connected))
    return false;
  // From here frames are refused, and the new link number drops a connection still being made as
  // well as replies on their way.
  unit->state = LinkState::Disconnecting;
  const std::uint64_t link = ++unit->link;
  Schedule(config_.disconnectSeconds, [this, unit, link, socket] {
    if (unit->link != link) return;
    EndLink(*unit);
    Post(plugin_event::Disconnected(unit->device->name(), socket));
  });
  return true;
}

// The socket is reset here, so callers that report it must copy it first.
void SimulatedBluetooth::EndLink(Unit& unit) {
  unit.state = LinkState::Idle;
  unit.socket = -1;
  ++unit.link;
}

void SimulatedBluetooth::DisconnectSuddenly(const std::string& name) {
  Unit* unit = ByName(name);
  if (!unit || unit->state == LinkState::Idle) return;
  const int socket = unit->socket;
  EndLink(*unit);
  Post(plugin_event::Disconnected(name, socket));
}

bool SimulatedBluetooth::A_checkIfConnected(const std::string& address) {
  const Unit* unit = ByAddress(address);
  return unit && unit->state == LinkState::Connected;
}

std::vector<std::string> SimulatedBluetooth::A_getBondedDevices() {
  std::vector<std::string> entries;
  for (const auto& u : units_)
    if (u.bonded) entries.push_back(u.device->name() + ";" + u.device->address());
  return entries;
}

// Bonding twice succeeds, while removing a bond that does not exist fails. Neither posts an event.
bool SimulatedBluetooth::A_bondDevice(const std::string& address) {
  Unit* unit = ByAddress(address);
  if (!unit || !bluetoothOn_) return false;
  unit->bonded = true;
  return true;
}

bool SimulatedBluetooth::A_unbondDevice(const std::string& address) {
  Unit* unit = ByAddress(address);
  if (!unit || !unit->bonded) return false;
  unit->bonded = false;
  return true;
}

std::vector<std::string> SimulatedBluetooth::A_GetUnitFilter() { return SplitNames(unitFilter_); }

// ---------------------------------------------------------------- frames and replies

std::string SimulatedBluetooth::A_sendCommand(const std::string& frame, int socket) {
  // Frames are recorded before the checks, so refused ones appear too. A damaged or misaddressed
  // frame still returns "sent"; it just gets no answer.
  if (recording_) writes_.push_back({Now(), socket, frame});
  Unit* unit = bluetoothOn_ ? OnSocket(socket) : nullptr;
  if (!unit || unit->state != LinkState::Connected) return "not connected";
  ParsedFrame parsed;
  // The firmware ignores what is damaged or meant for another unit.
  if (ParseCommandFrame(frame, parsed) && parsed.receiver == unit->device->ReceiverId()) {
    // A rate of zero skips the draw, so units without late replies do not use up a random number
    // here.
    const bool late = unit->timing.lateRate > 0 && Uniform(0, 1) < unit->timing.lateRate;
    const double delay = late ? Uniform(kLateReplyMin, kLateReplyMax)
                              : Uniform(unit->timing.replyDelayMin, unit->timing.replyDelayMax);
    // The link keeps the order of replies: those after a late one wait behind it.
    const double at = std::max(Now() + delay, unit->lastReplyAt);
    // For example, a frame sent at 10.0 with a delay of 2.0 sets this to 12.0; one sent at 10.5
    // with a delay of 0.1 is then moved from 10.6 to 12.0.
    unit->lastReplyAt = at;
    const std::uint64_t link = unit->link;
    Schedule(at - Now(), [this, unit, link, payload = std::move(parsed.payload)]() mutable {
      Deliver(*unit, link, std::move(payload));
    });
  }
  return "sent";
}

void SimulatedBluetooth::Deliver(Unit& unit, std::uint64_t link, std::string payload) {
  if (unit.link != link || unit.state != LinkState::Connected) return;
  std::string reply = unit.device->Answer(payload, Now());
  if (reply.empty() || unit.silent) return;
  if (unit.loseNext > 0) {
    --unit.loseNext;
    return;
  }
  if (unit.garbleNext > 0) {
    --unit.garbleNext;
    reply = Damage(reply);
  } else if (Uniform(0, 1) < unit.timing.lossRate) {
    return;
  } else if (Uniform(0, 1) < unit.timing.garbageRate) {
    reply = Damage(reply);
  }
  if (unit.duplicateNext > 0) {
    --unit.duplicateNext;
    Post(reply);
  }
  Post(std::move(reply));
}

// A reply cut short at a random place with a few random bytes after it.
std::string SimulatedBluetooth::Damage(const std::string& reply) {
  // Of 10 characters, 1 to 9 are kept; a single character is kept whole. Deliver has already
  // returned on an empty reply, for which the size minus one would wrap around.
  std::string damaged = reply.substr(0, 1 + random_() % std::max<std::size_t>(1, reply.size() - 1));
  const unsigned noise = 1 + random_() % 8;
  for (unsigned i = 0; i < noise; ++i) damaged += static_cast<char>(random_() & 0xFF);
  return damaged;
}

void SimulatedBluetooth::LoseNextReplies(const std::string& name, int count) {
  // Counts add to those still pending; negative counts and unknown names change nothing.
  if (Unit* u = ByName(name)) u->loseNext += std::max(0, count);
}

void SimulatedBluetooth::GarbleNextReplies(const std::string& name, int count) {
  if (Unit* u = ByName(name)) u->garbleNext += std::max(0, count);
}

void SimulatedBluetooth::DuplicateNextReplies(const std::string& name, int count) {
  if (Unit* u = ByName(name)) u->duplicateNext += std::max(0, count);
}

void SimulatedBluetooth::InjectText(std::string text) { Post(std::move(text)); }

void SimulatedBluetooth::SetSwitchedOn(const std::string& name, bool on) {
  Unit* unit = ByName(name);
  if (!unit || unit->switchedOn == on) return;
  unit->switchedOn = on;
  if (!on) DisconnectSuddenly(name);
}

void SimulatedBluetooth::SetSilent(const std::string& name, bool silent) {
  if (Unit* u = ByName(name)) u->silent = silent;
}

void SimulatedBluetooth::SetFaultRates(const std::string& name, double loss, double garbage) {
  if (Unit* u = ByName(name)) {
    u->timing.lossRate = std::clamp(loss, 0.0, 1.0);
    u->timing.garbageRate = std::clamp(garbage, 0.0, 1.0);
  }
}

SimulatedBluetooth::UnitFaults SimulatedBluetooth::FaultsOf(const std::string& name) const {
  const Unit* u = ByName(name);
  if (!u) return {};
  return {u->switchedOn, u->silent, u->timing.lossRate, u->timing.garbageRate};
}

std::vector<std::string> SimulatedBluetooth::DeviceNames() const {
  std::vector<std::string> names;
  for (const auto& u : units_) names.push_back(u.device->name());
  return names;
}

// ---------------------------------------------------------------- the adapter

void SimulatedBluetooth::SetBluetoothEnabled(bool on) {
  if (on == bluetoothOn_) return;
  bluetoothOn_ = on;
  if (on) {
    Post(std::string(plugin_event::kStateOn));
    return;
  }
  // The adapter's own text goes out first, then the lost links, then the end of the search. No
  // delays apply here.
  Post(std::string(plugin_event::kStateOff));
  for (auto& u : units_) {
    if (u.state == LinkState::Idle) continue;
    const int socket = u.socket;
    EndLink(u);
    Post(plugin_event::Disconnected(u.device->name(), socket));
  }
  if (discovering_) {
    ++search_;
    discovering_ = false;
    Post(std::string(plugin_event::kDiscoveryFinished));
  }
  for (auto& u : units_) u.found = false;
  foundOrder_.clear();
}

void SimulatedBluetooth::UserEnablesBluetooth() {
  if (bluetoothOn_ || !config_.adapterPresent) return;
  Schedule(kUserEnablesAfter, [this] {
    // Bluetooth may have come on during the wait, through a fault or an earlier request, and then
    // no second text is posted.
    if (bluetoothOn_) return;
    SetBluetoothEnabled(true);
    Post(std::string(plugin_event::kEnabled));
  });
}

}  // namespace tx
