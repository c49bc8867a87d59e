#pragma once
// The one way into the companion plugin's Bluetooth bridge and its small UI utilities,
// process-wide and static. It also builds the sensor frame, the text in which every command
// travels to a sensor:
//   "<<" receiver ":" sender ":" length ":" payload ":1234:>>"
// where length is the payload's length in UTF-16 code units plus one.
//
// The platform sets the bridge class (SetBridge) and the utilities; createBTInstance then
// obtains the bridge object. Until it has, every bridge operation fails (false or empty).
// The pointers are not owned; whoever owns an implementation detaches it before it dies.
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

namespace tx {

class BluetoothBridge;
class ToastMessage;
class ShareContent;

class TrammeluxBluetooth {
 public:
  TrammeluxBluetooth() = delete;

  // Selects the frame variant without a length field (":11:" in its place).
  static inline bool isLaserKit = false;

  // --- wiring by the platform
  // Installs the plugin's bridge class; the bridge object is obtained by createBTInstance.
  static void SetBridge(BluetoothBridge* bridge);
  // Forgets the bridge when it is the one installed (its owner is going away).
  static void DetachBridge(const BluetoothBridge* bridge);
  static void SetUtilities(ToastMessage* toast, ShareContent* share);
  static void DetachUtilities(const ToastMessage* toast, const ShareContent* share);
  // The bridge object, null before createBTInstance succeeded.
  static BluetoothBridge* ajo();

  // --- bridge operations
  static bool createBTInstance(const std::string& objectName, const std::string& methodName);
  static void setupRxCallback(const std::string& name, const std::string& methodName);
  static void comDebugOn(bool on);
  static std::string getBuildTime();
  // Neither kind set: true without a search. Classic wins over low energy.
  static bool startDiscovery(bool classic, bool ble);
  static bool cancelDiscovery();
  static bool openSerialPorts();
  static std::string getBondedDevices();
  // The plugin's found-device entries joined with ";".
  static std::string getFoundDevices();
  static bool bondDevice(const std::string& name);
  static bool unbondDevice(const std::string& name);
  static bool checkIfConnected(const std::string& name);
  // The address is looked up in the found-device list; false for an empty, unknown or
  // "QK-BT-" name, with no bridge call.
  static bool connectDevice(const std::string& name, int socket);
  static bool disconnectDevice(const std::string& name, int socket);
  static void setBtUnitFilter(const std::vector<std::string>& names);
  static std::vector<std::string> getBtUnitFilter();
  static std::string getInternalAddress();
  static std::string getInternalName();
  static std::string sendCommand(const std::string& frame, int socket);

  // --- frame and names
  [[nodiscard]] static std::string convertOutput(std::string_view senderId, std::string_view receiverId,
                                                 std::string_view payload);
  [[nodiscard]] static std::string convertInput(std::string_view senderId, std::string_view receiverId,
                                                std::string_view text);
  // "PEN" for a name containing "VORN-P", else empty.
  [[nodiscard]] static std::string GetTypeFromName(std::string_view name);
  // The 17-character address of a device in a found-device text, or empty when the name is
  // not listed in a form the lookup reads (see connectDevice).
  [[nodiscard]] static std::string LookUpAddress(std::string_view list, std::string_view name);
  // The address 16 characters after the name's first occurrence, for any non-empty name.
  [[nodiscard]] static std::string AddressAfterName(std::string_view list, std::string_view name);

  // --- UI-thread actions of the plugin's utilities
  static void MakeToast(const std::string& text);
  static void SharePic(const std::string& path);
  static void MakeShare(const std::string& text);
  static void requestBluetooth();

  // Debug texts of the link; discarded.
  static void Debugprint(std::string_view text);
};

}  // namespace tx
