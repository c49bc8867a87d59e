/*
 * Stands in for the platform's Bluetooth side, so that link code can run in a test without a
 * radio. While it lives it is the bridge behind the static TrammeluxBluetooth calls. Operations
 * are written down as text in the order they arrive and answered from public fields the test sets
 * beforehand. A test acts, then calls Take and compares the list.
 */
#pragma once
// A bridge that records every call and answers from a script, for the link's tests.
#include <string>
#include <utility>
#include <vector>

#include "link/TrammeluxBluetooth.h"
#include "platform/plugin/BluetoothBridge.h"

namespace tx::testing {

class RecordingBridge final : public BluetoothBridge {
 public:
  // Registers the object's own address, so the bridge has to exist before link code makes a call
  // and has to stay in place until that code is done.
  RecordingBridge() { TrammeluxBluetooth::SetBridge(this); }
  ~RecordingBridge() override { TrammeluxBluetooth::DetachBridge(this); }

  bool GetInstance(const std::string& objectName, int mode) override {
    calls.push_back("GetInstance(" + objectName + "," + std::to_string(mode) + ")");
    return instanceAvailable;
  }
  void A_SetupRxCallback(const std::string& method) override { calls.push_back("A_SetupRxCallback(" + method + ")"); }
  void A_ComDebugOn(bool on) override { calls.push_back(std::string("A_ComDebugOn(") + (on ? "true" : "false") + ")"); }
  bool A_startBleDiscovery() override { return Note("A_startBleDiscovery()"); }
  bool A_startDiscovery() override { return Note("A_startDiscovery()"); }
  bool A_cancelDiscovery() override { return Note("A_cancelDiscovery()"); }
  // The plain queries return their data without an entry in calls, so a test that expects an empty
  // list is not disturbed by link code reading devices, filter or names.
  std::vector<std::string> A_getFoundDevices() override { return found; }
  bool A_connectDevice(const std::string& address, int socket) override {
    return Note("A_connectDevice(" + address + "," + std::to_string(socket) + ")");
  }
  bool A_disconnectDevice(const std::string& address, int socket) override {
    return Note("A_disconnectDevice(" + address + "," + std::to_string(socket) + ")");
  }
  // Answers "sent" whatever the answer field says; a refusal can be scripted for the bool
  // operations but not for a send.
  std::string A_sendCommand(const std::string& frame, int socket) override {
    calls.push_back("A_sendCommand(" + frame + "," + std::to_string(socket) + ")");
    return "sent";
  }
  std::vector<std::string> A_getBondedDevices() override { return bonded; }
  bool A_bondDevice(const std::string& address) override { return Note("A_bondDevice(" + address + ")"); }
  bool A_unbondDevice(const std::string& address) override { return Note("A_unbondDevice(" + address + ")"); }
  bool A_checkIfConnected(const std::string& address) override { return Note("A_checkIfConnected(" + address + ")"); }
  void A_SetUnitFilter(const std::string& names) override { calls.push_back("A_SetUnitFilter(" + names + ")"); }
  std::vector<std::string> A_GetUnitFilter() override { return {"VORN", "QK"}; }
  std::string A_getInternalAddress() override { return "AA:BB:CC:DD:EE:FF"; }
  std::string A_getInternalName() override { return "tablet"; }
  std::string A_GetBuildTime() override { return "2026-01-01"; }

  // Hands over the record and leaves it empty, so each call returns just what happened since the
  // one before.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;
  // Entries have the form name;address, as the selection tests fill them.
  std::vector<std::string> found;
  std::vector<std::string> bonded;
  // Separate from answer, so a test can refuse the instance and still accept the operations, or
  // the reverse.
  bool instanceAvailable = true;
  bool answer = true;  // what the bool operations return

 private:
  // The entry is made before the answer is given, so refused operations show up in the record too.
  bool Note(std::string call) {
    calls.push_back(std::move(call));
    return answer;
  }
};

}  // namespace tx::testing
