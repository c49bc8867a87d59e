#include "sim/VirtualDevice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sim/devices/FirmwareDevice.h"
#include "sim/devices/PenDevice.h"

namespace tx {

double Signal::At(double seconds) const {
  double value = offset + slope * seconds;
  if (period > 0) value += amplitude * std::sin(2 * std::numbers::pi * seconds / period);
  return value;
}

std::string VirtualDevice::ReceiverId() const {
  const std::string& name = settings_.name;
  const auto dash = name.rfind('-');
  return "T" + (dash == std::string::npos ? name : name.substr(dash + 1));
}

double VirtualDevice::Value(const std::string& reading, double now) const {
  const auto it = settings_.values.find(reading);
  return it == settings_.values.end() ? 0.0 : it->second.At(now);
}

double VirtualDevice::Battery(double now) const {
  const double hours = std::max(0.0, now - batterySetAt_) / 3600.0;
  return std::clamp(settings_.battery - settings_.batteryDrainPerHour * hours, 0.0, 100.0);
}

void VirtualDevice::SetBattery(double percent, double now) {
  settings_.battery = std::clamp(percent, 0.0, 100.0);
  batterySetAt_ = now;
}

std::unique_ptr<VirtualDevice> VirtualDevice::Create(VirtualDeviceSettings settings) {
  const bool pen = settings.name.find("VORN-2220") == 0 || settings.name.find("VORN-2230") == 0;
  if (pen) return std::make_unique<sim::PenDevice>(std::move(settings));
  return std::make_unique<sim::FirmwareDevice>(std::move(settings));
}

}  // namespace tx
