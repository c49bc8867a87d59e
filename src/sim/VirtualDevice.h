#pragma once
// One simulated sensor as its firmware behaves: it reads the payload of a frame addressed
// to it and answers with the reply text a real unit would send. The simulated bridge owns
// the devices, routes frames to them by serial and delivers the answers after a delay.
#include <map>
#include <memory>
#include <string>

#include "sim/devices/MachineModel.h"

namespace tx {

// A reading as a function of simulated time: offset + amplitude * sin(2 pi t / period) + slope * t.
struct Signal {
  double offset = 0;
  double amplitude = 0;
  double period = 0;  // seconds; 0 means no sine part
  double slope = 0;   // per second
  double At(double seconds) const;
  static Signal Constant(double value) { return Signal{value}; }
};

struct VirtualDeviceSettings {
  std::string name;              // Bluetooth device name, for example VORN-2220-12345
  std::string address;           // 17-character address, for example 00:11:22:33:44:55
  double battery = 100;          // percent at start
  double batteryDrainPerHour = 2;
  std::map<std::string, Signal> values;  // by reading name ("d", "A", "B", "Y", "X", "R", "ambient")
  // The machine the unit is mounted on, and where; without one the readings are the signals alone.
  std::shared_ptr<sim::MachineModel> machine;
  sim::MachineMount mount;
};

class VirtualDevice {
 public:
  virtual ~VirtualDevice() = default;

  const std::string& name() const { return settings_.name; }
  const std::string& address() const { return settings_.address; }
  // The receiver id this device answers to: "T" and the part of its name after the last "-".
  std::string ReceiverId() const;

  // Answers one payload (one command or several joined by ";") received at simulated time
  // `now`; returns the whole reply text. An empty text means the device stays silent.
  virtual std::string Answer(const std::string& payload, double now) = 0;

  // Lets tests and the configuration set any reading.
  void SetValue(const std::string& reading, Signal signal) { settings_.values[reading] = signal; }
  // Moves the unit to another place on its machine, as a technician moves a pen from foot
  // to foot; false for a unit that sits on no machine.
  bool Mount(const sim::MachineMount& mount) {
    if (!settings_.machine) return false;
    settings_.mount = mount;
    return true;
  }
  // Where the unit sits; Place::None without a machine.
  [[nodiscard]] const sim::MachineMount& mount() const { return settings_.mount; }
  [[nodiscard]] bool onMachine() const { return settings_.machine != nullptr; }
  double Value(const std::string& reading, double now) const;
  double Battery(double now) const;
  void SetBattery(double percent, double now);

  // Makes the device that fits the name's family (pen, level or TD unit).
  static std::unique_ptr<VirtualDevice> Create(VirtualDeviceSettings settings);

 protected:
  explicit VirtualDevice(VirtualDeviceSettings settings) : settings_(std::move(settings)) {}
  VirtualDeviceSettings settings_;

 private:
  double batterySetAt_ = 0;
};

}  // namespace tx
