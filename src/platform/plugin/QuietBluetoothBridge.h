#pragma once
// A Bluetooth bridge that accepts every request and reports nothing: the base of test and
// benchmark doubles, which override only the operations they watch or answer.
#include "platform/plugin/BluetoothBridge.h"

namespace tx {

class QuietBluetoothBridge : public BluetoothBridge {
 public:
  bool GetInstance(const std::string&, int) override { return true; }
  void A_SetupRxCallback(const std::string&) override {}
  void A_ComDebugOn(bool) override {}
  bool A_startBleDiscovery() override { return true; }
  bool A_startDiscovery() override { return true; }
  bool A_cancelDiscovery() override { return true; }
  std::vector<std::string> A_getFoundDevices() override { return {}; }
  bool A_connectDevice(const std::string&, int) override { return true; }
  bool A_disconnectDevice(const std::string&, int) override { return true; }
  std::string A_sendCommand(const std::string&, int) override { return "sent"; }
  std::vector<std::string> A_getBondedDevices() override { return {}; }
  bool A_bondDevice(const std::string&) override { return false; }
  bool A_unbondDevice(const std::string&) override { return false; }
  bool A_checkIfConnected(const std::string&) override { return false; }
  void A_SetUnitFilter(const std::string&) override {}
  std::vector<std::string> A_GetUnitFilter() override { return {}; }
  std::string A_getInternalAddress() override { return ""; }
  std::string A_getInternalName() override { return ""; }
  std::string A_GetBuildTime() override { return ""; }
};

}  // namespace tx
