/*
 * Computes what a simulated unit reports at a given simulated time, and picks the firmware class
 * for a device name. Readings and battery are worked out from the settings on each request, so no
 * clock has to tick between calls. The protected settings are shared with the firmware classes,
 * which supply the answers.
 */
#include "sim/VirtualDevice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "link/BtNameFilter.h"
#include "link/SensorTypes.h"
#include "link/SensorProtocol.h"
#include "sim/devices/FirmwareDevice.h"
#include "sim/devices/LevelDevice.h"
#include "sim/devices/PenDevice.h"
#include "sim/devices/TdDevice.h"

namespace tx {

double Signal::At(double seconds) const {
  double value = offset + slope * seconds;
  // The test keeps a period of 0 from dividing by zero.
  if (period > 0) value += amplitude * std::sin(2 * std::numbers::pi * seconds / period);
  return value;
}

std::string VirtualDevice::ReceiverId() const {
  const std::string& name = settings_.name;
  const auto dash = name.rfind('-');
  // "VORN-2220-12345" gives the prefix followed by 12345; a name without a dash is used whole.
  return std::string(protocol::kUnitIdPrefix) + (dash == std::string::npos ? name : name.substr(dash + 1));
}

double VirtualDevice::Value(const std::string& reading, double now) const {
  const auto it = settings_.values.find(reading);
  return it == settings_.values.end() ? 0.0 : it->second.At(now);
}

double VirtualDevice::Battery(double now) const {
  const double hours = std::max(0.0, now - batterySetAt_) / 3600.0;
  // Drain counts from the last SetBattery: 100 percent at 2 per hour is 97 after 5400 s. Times
  // before that point count as no drain.
  return std::clamp(settings_.battery - settings_.batteryDrainPerHour * hours, 0.0, 100.0);
}

void VirtualDevice::SetBattery(double percent, double now) {
  settings_.battery = std::clamp(percent, 0.0, 100.0);
  batterySetAt_ = now;
}

// The firmware follows the model that the name stands for, as the app reads it.
std::unique_ptr<VirtualDevice> VirtualDevice::Create(VirtualDeviceSettings settings) {
  // Read before the settings are moved into the device, which may leave the name empty.
  const std::string type = BtNameFilter::GetType(settings.name);
  switch (KindOfType(type)) {
    case SensorKind::Pen:
      return std::make_unique<sim::PenDevice>(std::move(settings), type == "P620" ? 6.0 : 4.0);
    case SensorKind::Level:
      return std::make_unique<sim::LevelDevice>(std::move(settings));
    case SensorKind::OneAxisTd:
      return std::make_unique<sim::TdDevice>(std::move(settings), false);
    case SensorKind::TwoAxisTd:
      return std::make_unique<sim::TdDevice>(std::move(settings), true);
    case SensorKind::None:
      break;
  }
  return std::make_unique<sim::FirmwareDevice>(std::move(settings));
}

}  // namespace tx
