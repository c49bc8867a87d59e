#pragma once
// The companion plugin's Bluetooth bridge: device search, connections on numbered sockets
// and frame writes. Results arrive later as texts, one per event or sensor reply, which the
// plugin posts to the scene object and method named by GetInstance and A_SetupRxCallback
// (Engine::PostMessage). Calls come from the engine's main thread only.
#include <string>
#include <vector>

namespace tx {

class BluetoothBridge {
 public:
  virtual ~BluetoothBridge() = default;

  // Binds the bridge to the scene object that receives its texts; false when the plugin
  // cannot serve (no adapter support at all).
  virtual bool GetInstance(const std::string& objectName, int mode) = 0;
  // The method of that object that receives every text.
  virtual void A_SetupRxCallback(const std::string& methodName) = 0;
  virtual void A_ComDebugOn(bool on) = 0;

  // Searches; progress arrives as event texts. The results are advisory.
  virtual bool A_startBleDiscovery() = 0;
  virtual bool A_startDiscovery() = 0;
  virtual bool A_cancelDiscovery() = 0;
  // Joined with ";" the entries hold each found device's name, ";" and its 17-character address.
  virtual std::vector<std::string> A_getFoundDevices() = 0;

  // True when the request was accepted; the outcome arrives as an event text naming the socket.
  virtual bool A_connectDevice(const std::string& address, int socket) = 0;
  virtual bool A_disconnectDevice(const std::string& address, int socket) = 0;
  // Writes one sensor frame on the socket; the reply arrives as a text. The result is informative.
  virtual std::string A_sendCommand(const std::string& frame, int socket) = 0;

  // Operations no main path uses.
  virtual std::vector<std::string> A_getBondedDevices() = 0;
  virtual bool A_bondDevice(const std::string& address) = 0;
  virtual bool A_unbondDevice(const std::string& address) = 0;
  virtual bool A_checkIfConnected(const std::string& address) = 0;
  virtual void A_SetUnitFilter(const std::string& names) = 0;
  virtual std::vector<std::string> A_GetUnitFilter() = 0;
  virtual std::string A_getInternalAddress() = 0;
  virtual std::string A_getInternalName() = 0;
  virtual std::string A_GetBuildTime() = 0;
};

}  // namespace tx
