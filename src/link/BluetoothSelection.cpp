// The selection side of the connection manager: the user's chosen devices, the reconcile
// step that makes one connection change at a time, and the choice of slot and sampler.
#include <algorithm>

#include "link/BluetoothConnection.h"
#include "link/BtNameFilter.h"
#include "link/SensorTypes.h"
#include "link/TrammeluxBluetooth.h"
#include "platform/Log.h"

namespace tx {

bool BluetoothConnection::SelectSensor(const std::string& name) {
  // A name already selected returns here, before a running search is cancelled or anything is
  // stored.
  if (std::find(SelectedSensors.begin(), SelectedSensors.end(), name) != SelectedSensors.end()) return true;
  if (discovering) CancelDiscoveryNow();
  SelectedSensors.push_back(name);
  StoreSelection();
  ConnectionManager();
  return true;
}

bool BluetoothConnection::UnselectSensor(const std::string& name) {
  if (discovering) CancelDiscoveryNow();
  // An unknown name removes nothing, but the steps below still run.
  std::erase(SelectedSensors, name);
  StoreSelection();
  // The found names go too, so getAvailableSensors returns nothing until the plugin reports
  // devices again.
  availableSensors.clear();
  ConnectionManager();
  return true;
}

std::vector<std::string> BluetoothConnection::getAvailableSensors() const {
  std::vector<std::string> names;
  // Without this return an empty list would give one empty name.
  if (availableSensors.empty()) return names;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = availableSensors.find(';', start);
    // For "A;B" the first pass takes "A" and moves start to 2. The second finds no ";", and substr
    // cuts the oversized length down to "B".
    names.push_back(availableSensors.substr(start, end - start));
    if (end == std::string::npos) return names;
    start = end + 1;
  }
}

tx::SensorDataSampler* BluetoothConnection::GetSensorDataSamplerType(const std::string& name) const {
  // The name is reduced to its type first, such as "VORN-2220-0815" to "P410"; a kind of None
  // gives null.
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

}  // namespace tx
