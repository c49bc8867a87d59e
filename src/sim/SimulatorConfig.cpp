#include "sim/SimulatorConfig.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/ReadFile.h"
#include "sim/devices/MachineModel.h"

namespace tx {
namespace {

// Fills in the identity, battery and signals; reply timing, fault rates, machine and mount keep
// the defaults of their structs until the caller sets them.
SimulatedDeviceConfig Device(std::string name, std::string address, double battery,
                             std::map<std::string, Signal> values) {
  SimulatedDeviceConfig d;
  d.settings.name = std::move(name);
  d.settings.address = std::move(address);
  d.settings.battery = battery;
  d.settings.values = std::move(values);
  return d;
}

// A signal without slope, so the reading stays around its offset: Wave(0.250, 0.001, 0.7) swings
// between 0.249 and 0.251 once in 0.7 s.
Signal Wave(double offset, double amplitude, double period) { return Signal{offset, amplitude, period, 0}; }

// ---------------------------------------------------------------- parsing

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The words are views into `s`, not copies, so the text behind it must outlive the result. Runs of
// blanks count as one separator, and blank text gives an empty list.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    const std::size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// Accepts a word only if it is a number from end to end, so "12mm" fails. On failure `out` may
// already hold the leading part (12 here), which is why callers parse into a local variable and
// store it after their checks.
bool Number(std::string_view word, double& out) {
  // std::from_chars takes a minus sign but no plus sign.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  const auto result = std::from_chars(word.data(), word.data() + word.size(), out);
  // std::from_chars also reads "inf" and "nan"; refusing them here lets the range checks of the
  // callers rely on plain comparisons, which a NaN would slip through.
  return result.ec == std::errc() && result.ptr == word.data() + word.size() && std::isfinite(out);
}

// Six pairs of hex digits with colons between them: of the 17 positions, 2, 5, 8, 11 and 14 leave
// the remainder 2 and must hold the colon.
bool IsAddress(std::string_view s) {
  if (s.size() != 17) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool separator = i % 3 == 2;
    if (separator ? s[i] != ':' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

class Parser {
 public:
  Parser(SimulatorConfig& config, std::string& error) : config_(config), error_(error) {}

  bool Run(std::string_view text) {
    std::size_t start = 0;
    // The `<=` gives the text after the last newline a turn too, even when it is empty. On the
    // final row `end` is the text size, so the next `start` lies one beyond it and ends the loop.
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      ++line_;
      std::string_view row = text.substr(start, end - start);
      // A "#" starts a comment anywhere in a row, also inside a value, so no name can contain one.
      // Without a "#" find gives npos and the whole row stays. Trimming also drops the carriage
      // return of a Windows line end.
      row = Trim(row.substr(0, row.find('#')));
      if (!row.empty() && !Line(row)) return false;
      start = end + 1;
    }
    return Finish();
  }

 private:
  enum class Section { Top, Device, Fault };

  // Returns false so that a handler can report and leave in one statement; the false then travels
  // up through Line and ends Run.
  bool Fail(const std::string& why) { return FailAt(line_, why); }
  bool FailAt(int line, const std::string& why) {
    error_ = "line " + std::to_string(line) + ": " + why;
    return false;
  }

  bool Line(std::string_view row) {
    if (row.front() == '[') return Header(row);
    // The first "=" splits the row, so any further one belongs to the value.
    const std::size_t eq = row.find('=');
    if (eq == std::string_view::npos) return Fail("expected \"key = value\"");
    const std::string_view key = Trim(row.substr(0, eq));
    const std::string_view value = Trim(row.substr(eq + 1));
    switch (section_) {
      case Section::Top:
        return TopKey(key, value);
      case Section::Device:
        return DeviceKey(key, value);
      case Section::Fault:
        return FaultKey(key, value);
    }
    return false;
  }

  bool Header(std::string_view row) {
    // The section that ends must be closed first: its check reads section_, the last device or
    // fault, and the flags that the branches below replace or reset.
    if (!CloseSection()) return false;
    if (row == "[device]") {
      // The first device section throws away the devices already in the config, and later ones add
      // to the list. A text without device sections therefore keeps the kit.
      if (!customDevices_) config_.devices.clear();
      customDevices_ = true;
      config_.devices.emplace_back();
      // Keeps addressLines_ in step with config_.devices, one entry per device. The header's line
      // stands in until an address is given.
      addressLines_.push_back(line_);
      deviceDelay_ = false;
      section_ = Section::Device;
    } else if (row == "[fault]") {
      config_.faults.emplace_back();
      deviceLines_.push_back(line_);
      faultKind_ = false;
      section_ = Section::Fault;
    } else {
      return Fail("unknown section " + std::string(row));
    }
    return true;
  }

  // These keys are understood ahead of the first section header; after it, rows go to the device
  // or fault handler, as no header leads back to the top.
  bool TopKey(std::string_view key, std::string_view value) {
    double number = 0;
    if (key == "seed") {
      // The limit is the largest 32-bit unsigned value, which a double holds exactly, so the cast
      // below neither overflows nor drops a fraction.
      if (!Number(value, number) || number < 0 || number > 4294967295.0 || number != std::floor(number))
        return Fail("seed must be a whole number from 0 to 4294967295");
      config_.seed = static_cast<std::uint32_t>(number);
      return true;
    }
    // Kept in the parser instead of the config, since a device takes it over when its section
    // closes, or in Finish if the kit is kept.
    if (key == "reply-delay") return Delay(value, defaultDelayMin_, defaultDelayMax_);
    if (key == "discovery-time") return Seconds(value, config_.discoverySeconds);
    if (key == "connect-time") return Seconds(value, config_.connectSeconds);
    if (key == "disconnect-time") return Seconds(value, config_.disconnectSeconds);
    if (key == "bluetooth") return Switch(value, "on", "off", config_.bluetoothOn);
    if (key == "adapter") return Switch(value, "present", "absent", config_.adapterPresent);
    if (key == "soft-foot") return SoftFoot(value);
    if (key == "shaft-speed") {
      if (!Number(value, number) || std::fabs(number) > 3600) return Fail("expected degrees per second from -3600 to 3600");
      Machine().TurnShaft(number, 0);
      return true;
    }
    if (key == "runout") return Runout(value);
    if (key == "bearing-play") return BearingPlay(value);
    if (key == "lift-cycle") return Seconds(value, Machine().liftCycle);
    if (key == "s2m") return Range(value, 1, 1e5, Machine().unitDistance);
    if (key == "f2f") return Range(value, 1, 1e5, Machine().footDistance);
    if (key == "c2m") return Range(value, 0, 1e5, Machine().couplingToUnit);
    if (key == "m2f") return Range(value, 0, 1e5, Machine().unitToFoot);
    return Fail("unknown setting " + std::string(key));
  }

  bool DeviceKey(std::string_view key, std::string_view value) {
    SimulatedDeviceConfig& d = config_.devices.back();
    if (key == "name") {
      if (value.empty() || value.find(';') != std::string_view::npos)
        return Fail("a device name must not be empty or contain \";\"");
      d.settings.name = value;
      return true;
    }
    if (key == "address") {
      if (!IsAddress(value)) return Fail("an address reads like 00:1A:7D:DA:71:01");
      d.settings.address = value;
      // Points a later clash report at this row instead of the section header.
      addressLines_.back() = line_;
      return true;
    }
    if (key == "battery") return Range(value, 0, 100, d.settings.battery);
    if (key == "battery-drain") return Range(value, 0, 100, d.settings.batteryDrainPerHour);
    if (key == "reply-delay") {
      // Marks the delay as the device's own, so that CloseSection does not replace it with the
      // general one.
      deviceDelay_ = true;
      return Delay(value, d.replyDelayMin, d.replyDelayMax);
    }
    if (key == "loss") return Range(value, 0, 1, d.lossRate);
    if (key == "garbage") return Range(value, 0, 1, d.garbageRate);
    if (key == "late") return Range(value, 0, 1, d.lateRate);
    if (key == "advertising") return Switch(value, "yes", "no", d.advertising);
    if (key == "refuse-connection") return Switch(value, "yes", "no", d.refusesConnection);
    // The reading's name is part of the key: "value d = 0.25" arrives as the key "value d" and
    // sets the reading "d". Taking substr(0, 6) of a shorter key is fine, as it yields what there
    // is.
    if (key.substr(0, 6) == "value ") return Value(Trim(key.substr(6)), value, d);
    if (key == "mount") return Mount(value, d);
    return Fail("unknown device setting " + std::string(key));
  }

  // Creates the model on first need and returns that same object from then on. If the config came
  // with a machine, the settings change it in place, so devices already mounted on it see them.
  sim::MachineModel& Machine() {
    if (!config_.machine) config_.machine = std::make_shared<sim::MachineModel>();
    return *config_.machine;
  }

  // "soft-foot = L1 L2 L3 L4": how far each foot lifts while loose, mm.
  bool SoftFoot(std::string_view value) {
    const auto words = Words(value);
    double lifts[sim::MachineModel::kFeet];
    bool ok = words.size() == sim::MachineModel::kFeet;
    // The word count is tested before the loop, which keeps the index within `lifts`. The model is
    // touched after all four values have passed, so a bad fourth lift leaves the first three unset
    // as well.
    for (std::size_t i = 0; ok && i < words.size(); ++i) ok = Number(words[i], lifts[i]) && lifts[i] >= 0 && lifts[i] <= 10;
    if (!ok) return Fail("soft-foot is four lifts from 0 to 10 mm, one per foot");
    for (int foot = 0; foot < sim::MachineModel::kFeet; ++foot) Machine().SetSoftFoot(foot, lifts[foot]);
    return true;
  }

  // "runout = R1 … R6": the total indicated run-out at each coupling and shaft point, mm.
  bool Runout(std::string_view value) {
    double runout[sim::kRunoutPoints];
    if (!Millimetres(value, runout)) return Fail("runout is six values from 0 to 10 mm, one per coupling and shaft point");
    // The position in the row is cast straight to the measure point, so the order of that enum
    // fixes the order of the six values. Reordering it would change the meaning of existing
    // configurations.
    for (int p = 0; p < sim::kRunoutPoints; ++p) Machine().SetRunout(static_cast<sim::MeasurePoint>(p), runout[p]);
    return true;
  }

  // "bearing-play = M S": the play of the motor's and the driven machine's bearing, mm.
  bool BearingPlay(std::string_view value) {
    double play[2];
    if (!Millimetres(value, play)) return Fail("bearing-play is two values from 0 to 10 mm, M then S");
    // The row gives M before S, while the model numbers the sides the other way round, S as 0 and
    // M as 1, as coupling mounts do. "bearing-play = 0.2 0.1" thus sets side 1 to 0.2 and side 0
    // to 0.1.
    Machine().SetBearingPlay(1, play[0]);
    Machine().SetBearingPlay(0, play[1]);
    return true;
  }

  // N comes from the array passed in, so the expected word count and the bounds of `out` cannot
  // drift apart. On failure `out` may be partly filled.
  template <std::size_t N>
  bool Millimetres(std::string_view value, double (&out)[N]) {
    const auto words = Words(value);
    bool ok = words.size() == N;
    for (std::size_t i = 0; ok && i < N; ++i) ok = Number(words[i], out[i]) && out[i] >= 0 && out[i] <= 10;
    return ok;
  }

  bool Mount(std::string_view value, SimulatedDeviceConfig& d) {
    if (!ParseMachineMount(value, d.settings.mount)) return Fail("mount is shaft, bed, foot 1 to 4, coupling S or M, or a measure point such as SHAFT_M");
    // Called for its effect: it makes sure config_.machine exists, so the next line cannot hand
    // the device a null pointer and leave it on no machine.
    Machine();
    d.settings.machine = config_.machine;
    return true;
  }

  bool FaultKey(std::string_view key, std::string_view value) {
    SimulatedFault& f = config_.faults.back();
    if (key == "at") return Seconds(value, f.at);
    if (key == "device") {
      f.device = value;
      deviceLines_.back() = line_;
      return true;
    }
    if (key == "count") {
      double n = 0;
      if (!Number(value, n) || n < 1 || n > 1e6 || n != std::floor(n)) return Fail("count must be a whole number >= 1");
      f.count = static_cast<int>(n);
      return true;
    }
    if (key == "kind") {
      using K = SimulatedFault::Kind;
      const std::pair<std::string_view, K> kinds[] = {{"bluetooth-off", K::BluetoothOff},
                                                      {"bluetooth-on", K::BluetoothOn},
                                                      {"disconnect", K::Disconnect},
                                                      {"lose-replies", K::LoseReplies},
                                                      {"garbage-replies", K::GarbleReplies},
                                                      {"duplicate-replies", K::DuplicateReplies}};
      for (const auto& [word, kind] : kinds)
        if (value == word) {
          f.kind = kind;
          faultKind_ = true;
          return true;
        }
      return Fail("unknown fault kind " + std::string(value));
    }
    return Fail("unknown fault setting " + std::string(key));
  }

  // "value NAME = OFFSET [amplitude A] [period P] [slope S]"
  bool Value(std::string_view name, std::string_view text, SimulatedDeviceConfig& d) {
    Signal signal;
    std::string why;
    if (name.empty()) return Fail("a value reads \"value NAME = OFFSET [amplitude A] [period P] [slope S]\"");
    if (!ParseSignal(text, signal, why)) return Fail(why);
    // A reading given twice keeps the later signal; readings the device does not set stay absent
    // from the map.
    d.settings.values[std::string(name)] = signal;
    return true;
  }

  bool Seconds(std::string_view value, double& out) { return Range(value, 0, 1e6, out); }

  // Both limits are allowed values, and `out` keeps its old value when the check fails.
  bool Range(std::string_view value, double low, double high, double& out) {
    double number = 0;
    if (!Number(value, number) || number < low || number > high)
      return Fail("expected a number from " + Format(low) + " to " + Format(high));
    out = number;
    return true;
  }

  // One number fixes the delay, two give its range: "0.05" sets both ends to 0.05, "0.02 0.04"
  // sets them apart. Both ends are stored together after the checks, so the pair stays ordered.
  bool Delay(std::string_view value, double& low, double& high) {
    const auto words = Words(value);
    double a = 0, b = 0;
    if (words.empty() || words.size() > 2 || !Number(words[0], a) || (words.size() == 2 && !Number(words[1], b)))
      return Fail("a reply delay is one or two numbers of seconds");
    if (words.size() == 1) b = a;
    // Testing three relations is enough: with a >= 0 and a <= b <= 60, both ends lie within the
    // limits.
    if (a < 0 || b < a || b > 60) return Fail("a reply delay runs from 0 to 60 s, the smaller first");
    low = a;
    high = b;
    return true;
  }

  bool Switch(std::string_view value, std::string_view yes, std::string_view no, bool& out) {
    if (value == yes || value == no) {
      out = value == yes;
      return true;
    }
    return Fail("expected " + std::string(yes) + " or " + std::string(no));
  }

  // A stream drops trailing zeros, so a limit reads "1" in the message where std::to_string would
  // give "1.000000".
  static std::string Format(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }

  // Checks the section that ends and fills in what it left out.
  bool CloseSection() {
    if (section_ == Section::Device) {
      SimulatedDeviceConfig& d = config_.devices.back();
      // Fail reports the line reached now, that is the next header or the last row, hence the
      // wording "before this line".
      if (d.settings.name.empty()) return Fail("the device before this line has no name");
      // Without a delay of its own the device takes the general one, which is final by now because
      // top settings precede the sections.
      if (!deviceDelay_) {
        d.replyDelayMin = defaultDelayMin_;
        d.replyDelayMax = defaultDelayMax_;
      }
    } else if (section_ == Section::Fault) {
      const SimulatedFault& f = config_.faults.back();
      using K = SimulatedFault::Kind;
      if (!faultKind_) return Fail("the fault before this line has no kind");
      // Switching Bluetooth off or on concerns the adapter as a whole, so those two kinds need no
      // device name.
      const bool needsDevice = f.kind != K::BluetoothOff && f.kind != K::BluetoothOn;
      if (needsDevice && f.device.empty()) return Fail("the fault before this line names no device");
    }
    section_ = Section::Top;
    return true;
  }

  bool Finish() {
    // No header follows the last section, so it is closed here.
    if (!CloseSection()) return false;
    // Kit devices went through no section and so receive the general delay here; devices from the
    // text got theirs in CloseSection.
    if (!customDevices_)
      for (auto& d : config_.devices) {
        d.replyDelayMin = defaultDelayMin_;
        d.replyDelayMax = defaultDelayMax_;
      }
    for (std::size_t i = 0; i < config_.devices.size(); ++i) {
      auto& settings = config_.devices[i].settings;
      // Must run before DevicesAreDistinct, where two blank addresses would count as a clash. The
      // address is built from the position in the list: index 3 gives 02:5A:00:00:00:03 and index
      // 258 gives 02:5A:00:00:01:02. That is 17 characters, and the buffer has one more for the
      // terminator.
      if (settings.address.empty()) {
        char address[18];
        std::snprintf(address, sizeof address, "02:5A:00:00:%02X:%02X", static_cast<unsigned>((i >> 8) & 0xFF),
                      static_cast<unsigned>(i & 0xFF));
        settings.address = address;
      }
    }
    return DevicesAreDistinct() && FaultsNameDevices();
  }

  // No two devices share an address; a clash is reported where the later device got its own.
  bool DevicesAreDistinct() {
    const auto& devices = config_.devices;
    // Compares each device with those before it, so a pair is looked at once and `j` is the later
    // of the two. Kit devices have no entry in addressLines_, hence the fallback to the last line.
    for (std::size_t j = 0; j < devices.size(); ++j)
      for (std::size_t i = 0; i < j; ++i)
        if (devices[i].settings.address == devices[j].settings.address)
          return FailAt(j < addressLines_.size() ? addressLines_[j] : line_,
                        "the device " + devices[j].settings.name + " has the address " + devices[j].settings.address +
                            " of the device " + devices[i].settings.name);
    return true;
  }

  // Every device fault names one of the devices that are simulated.
  bool FaultsNameDevices() {
    using K = SimulatedFault::Kind;
    for (std::size_t k = 0; k < config_.faults.size(); ++k) {
      const SimulatedFault& f = config_.faults[k];
      if (f.kind == K::BluetoothOff || f.kind == K::BluetoothOn) continue;
      bool known = false;
      // Looks for the name among the final devices, so when the text brings its own, a fault that
      // names a kit device is refused.
      for (const auto& d : config_.devices) known = known || d.settings.name == f.device;
      if (!known) return FailAt(deviceLines_[k], "the fault names the device " + f.device + ", which is not simulated");
    }
    return true;
  }

  SimulatorConfig& config_;
  std::string& error_;
  int line_ = 0;
  Section section_ = Section::Top;
  bool customDevices_ = false;
  bool deviceDelay_ = false;
  bool faultKind_ = false;
  std::vector<int> addressLines_;  // per device of the file: where its address was given, else its section
  std::vector<int> deviceLines_;   // per fault: where its device was named, else its section
  double defaultDelayMin_ = 0.020;
  double defaultDelayMax_ = 0.040;
};

}  // namespace

// Each call builds a new machine, so two default configs do not influence each other, whereas
// copies of one config share its machine.
SimulatorConfig SimulatorConfig::Default() {
  // One machine for the whole kit: its shaft turns once in 30 s, as a technician turns it by
  // hand; the pens rest on the shaft, the TD units sit on either side of the coupling and
  // turn with it, the level units stand on the bed. The signals add a little sensor noise.
  using Place = sim::MachineMount::Place;
  auto machine = std::make_shared<sim::MachineModel>();
  // At 12 degrees per second the shaft covers 360 degrees in 30 s.
  machine->TurnShaft(12.0, 0);
  machine->inclinationA = 0.045;
  machine->inclinationB = -0.030;
  // Takes the device by value, puts it on the shared machine and returns it, so each entry below
  // stays a single expression. Entries not passed through it have no machine and read their
  // signals alone.
  auto on = [&machine](SimulatedDeviceConfig device, Place place, int side = 0, double angleOffset = 0) {
    device.settings.machine = machine;
    device.settings.mount.place = place;
    device.settings.mount.side = side;
    device.settings.mount.angleOffset = angleOffset;
    return device;
  };
  SimulatorConfig c;
  c.machine = machine;
  c.devices = {
      on(Device("VORN-2220-10001", "00:1A:7D:DA:71:01", 92, {{"d", Wave(0.250, 0.001, 0.7)}}), Place::Shaft),
      on(Device("VORN-2220-10002", "00:1A:7D:DA:71:02", 81, {{"d", Wave(-0.120, 0.001, 0.9)}}), Place::Shaft, 0, 180),
      // TD pairs: the stationary unit ("S" in its model word) and the movable one ("M").
      on(Device("QK-S8-20001", "00:1A:7D:DA:72:01", 88, {{"Y", Wave(0.350, 0.002, 1.1)}}), Place::Coupling, 0),
      on(Device("QK-M8-20002", "00:1A:7D:DA:72:02", 74, {{"Y", Wave(-0.210, 0.002, 1.3)}}), Place::Coupling, 1),
      on(Device("QK-S7-30001", "00:1A:7D:DA:73:01", 95, {{"Y", Wave(0.120, 0.002, 1.1)}, {"X", Wave(-0.080, 0.002, 1.7)}}),
         Place::Coupling, 0),
      on(Device("QK-M7-30002", "00:1A:7D:DA:73:02", 67, {{"Y", Wave(-0.060, 0.002, 1.3)}, {"X", Wave(0.045, 0.002, 1.9)}}),
         Place::Coupling, 1),
      on(Device("QK-L1-40001", "00:1A:7D:DA:74:01", 90, {{"A", Wave(0.000, 0.002, 2.0)}, {"B", Wave(0.000, 0.002, 2.3)}}),
         Place::Bed),
      on(Device("QK-L1-40002", "00:1A:7D:DA:74:02", 85, {{"A", Wave(-0.057, 0.002, 2.1)}, {"B", Wave(0.051, 0.002, 2.5)}}),
         Place::Bed),
      // Units of the older "VORN" level family: a search reports them, the app records only pens.
      Device("VORN-2211-40003", "00:1A:7D:DA:75:01", 77, {{"Y", Wave(0.010, 0.002, 20)}, {"R", Wave(0, 0, 0)}}),
      Device("VORN-2212-40004", "00:1A:7D:DA:75:02", 71,
             {{"Y", Wave(-0.020, 0.002, 20)}, {"X", Wave(0.015, 0.002, 20)}, {"R", Wave(0, 0, 0)}}),
  };
  return c;
}

// Works on a fresh mount and assigns it as a whole at the end: on failure the caller's mount is
// untouched, and on success fields the text does not name, such as the angle offset, return to
// their defaults.
bool ParseMachineMount(std::string_view text, sim::MachineMount& mount) {
  using Place = sim::MachineMount::Place;
  const auto words = Words(text);
  double number = 0;
  sim::MachineMount parsed;
  if (words.size() == 1 && words[0] == "shaft") {
    parsed.place = Place::Shaft;
  } else if (words.size() == 1 && words[0] == "bed") {
    parsed.place = Place::Bed;
  } else if (words.size() == 2 && words[0] == "foot" && Number(words[1], number) && number >= 1 &&
             number <= sim::MachineModel::kFeet && number == std::floor(number)) {
    parsed.place = Place::Foot;
    // Feet are written from 1 but counted from 0, so "foot 2" becomes index 1. The floor test
    // above has already refused "foot 1.5".
    parsed.foot = static_cast<int>(number) - 1;
  } else if (words.size() == 2 && words[0] == "coupling" && (words[1] == "S" || words[1] == "M")) {
    parsed.place = Place::Coupling;
    // S is side 0 and M is side 1, the numbering the default kit uses for its coupling units.
    parsed.side = words[1] == "S" ? 0 : 1;
  } else if (const auto point = words.size() == 1 ? sim::MeasurePointNamed(words[0]) : std::nullopt) {
    parsed.place = Place::Point;
    parsed.point = *point;
  } else {
    return false;
  }
  mount = parsed;
  return true;
}

std::string MachineMountText(const sim::MachineMount& mount) {
  using Place = sim::MachineMount::Place;
  switch (mount.place) {
    case Place::Shaft: return "shaft";
    case Place::Bed: return "bed";
    case Place::Foot: return "foot " + std::to_string(mount.foot + 1);
    case Place::Coupling: return mount.side == 0 ? "coupling S" : "coupling M";
    case Place::Point: return std::string(sim::NameOf(mount.point));
    case Place::None: break;
  }
  return "none";
}

bool ParseSignal(std::string_view text, Signal& signal, std::string& error) {
  const auto words = Words(text);
  Signal parsed;
  if (words.empty() || !Number(words[0], parsed.offset)) {
    error = "a value reads \"value NAME = OFFSET [amplitude A] [period P] [slope S]\"";
    return false;
  }
  // Terms come in pairs of word and number, in any order, and a repeated one overrides the
  // earlier. In "0.25 amplitude 0.001 period 0.7" the pairs start at index 1 and 3; a word left
  // without a partner fails the size test.
  for (std::size_t i = 1; i < words.size(); i += 2) {
    double number = 0;
    if (i + 1 >= words.size() || !Number(words[i + 1], number)) {
      error = "a term needs a number after it";
      return false;
    }
    if (words[i] == "amplitude") {
      parsed.amplitude = number;
    } else if (words[i] == "period" && number >= 0) {
      parsed.period = number;
    } else if (words[i] == "slope") {
      parsed.slope = number;
    } else {
      error = "unknown term " + std::string(words[i]);
      return false;
    }
  }
  // Assigned after all terms have passed, so a failed parse leaves the caller's signal as it was.
  signal = parsed;
  return true;
}

bool ParseSimulatorConfig(std::string_view text, SimulatorConfig& config, std::string& error) {
  return Parser(config, error).Run(text);
}

// The text is held in a local for the whole parse because the parser works on views into it. If
// reading fails, parsing is skipped and the config stays unchanged.
bool LoadSimulatorConfig(const std::string& path, SimulatorConfig& config, std::string& error) {
  const std::optional<std::string> text = ReadWholeFile(path, &error);
  return text && ParseSimulatorConfig(*text, config, error);
}

}  // namespace tx
