/*
 * Passes the app's Bluetooth requests to a plugin bridge held in one static record, and builds the
 * frames that are sent. SetBridge only stores the pointer; createBTInstance asks it for an
 * instance, makes it current and registers the receive callback, and until then ajo() is null.
 * Operations on a named device first read a device list as one text and cut the address out of it,
 * because the bridge is called with addresses. Toasts and sharing use their own pointers and work
 * without a current bridge.
 */
#include "link/TrammeluxBluetooth.h"

#include "link/NameList.h"
#include "link/Utf16.h"
#include "platform/Log.h"
#include "platform/plugin/BluetoothBridge.h"
#include "platform/plugin/PluginUtilities.h"
#include "link/SensorProtocol.h"

namespace tx {
namespace {

constexpr std::size_t kAddressLength = 17;
// A "VORN" name is 15 characters; one separator follows it before the address.
constexpr std::size_t kVornAddressOffset = 16;

// bridgeClass is the installed bridge. ajo is the same pointer, set only after GetInstance
// succeeded, so a null ajo means not ready.
struct Plugin {
  BluetoothBridge* bridgeClass = nullptr;
  BluetoothBridge* ajo = nullptr;
  ToastMessage* toast = nullptr;
  ShareContent* share = nullptr;
};

Plugin& plugin() {
  static Plugin p;
  return p;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Skips and counts in UTF-16 units from byte offset from. A list that ends before 17 units are
// read gives an empty text, never a partial address.
std::string AddressAt(std::string_view list, std::size_t from, std::size_t skip) {
  const auto address = utf16::SliceAfter(list, from, skip, kAddressLength);
  return address ? std::string(*address) : std::string();
}

}  // namespace

void TrammeluxBluetooth::SetBridge(BluetoothBridge* bridge) {
  plugin().bridgeClass = bridge;
  // A newly installed bridge has not been asked for its instance yet, so createBTInstance must run
  // again before operations reach it.
  plugin().ajo = nullptr;
}

void TrammeluxBluetooth::DetachBridge(const BluetoothBridge* bridge) {
  // The comparison keeps a late detach by a former owner from removing a bridge installed since.
  if (plugin().bridgeClass == bridge) SetBridge(nullptr);
}

void TrammeluxBluetooth::SetUtilities(ToastMessage* toast, ShareContent* share) {
  plugin().toast = toast;
  plugin().share = share;
}

void TrammeluxBluetooth::DetachUtilities(const ToastMessage* toast, const ShareContent* share) {
  // The two pointers are compared separately, so an owner of just one of them leaves the other in
  // place.
  if (plugin().toast == toast) plugin().toast = nullptr;
  if (plugin().share == share) plugin().share = nullptr;
}

BluetoothBridge* TrammeluxBluetooth::ajo() { return plugin().ajo; }

// ---------------------------------------------------------------- bridge operations

bool TrammeluxBluetooth::createBTInstance(const std::string& objectName, const std::string& methodName) {
  BluetoothBridge* bridge = plugin().bridgeClass;
  if (!bridge) {
    Log::Warning("Bluetooth: no plugin bridge installed");
    return false;
  }
  if (!bridge->GetInstance(objectName, 0)) {
    // Drops the bridge from an earlier success too, so later operations fail instead of using it.
    plugin().ajo = nullptr;
    Log::Warning("Bluetooth: the plugin bridge could not be obtained");
    return false;
  }
  plugin().ajo = bridge;
  // Has to follow the assignment above: setupRxCallback goes through ajo() and would do nothing
  // while it is null.
  setupRxCallback(objectName, methodName);
  return true;
}

// The object name is not used here; it reaches the bridge through GetInstance in createBTInstance.
void TrammeluxBluetooth::setupRxCallback(const std::string&, const std::string& methodName) {
  if (BluetoothBridge* b = ajo()) b->A_SetupRxCallback(methodName);
}

void TrammeluxBluetooth::comDebugOn(bool on) {
  if (BluetoothBridge* b = ajo()) b->A_ComDebugOn(on);
}

std::string TrammeluxBluetooth::getBuildTime() {
  BluetoothBridge* b = ajo();
  return b ? b->A_GetBuildTime() : std::string();
}

bool TrammeluxBluetooth::startDiscovery(bool classic, bool ble) {
  // Tested before the bridge, so asking for no search succeeds even when no bridge is current.
  if (!classic && !ble) return true;
  BluetoothBridge* b = ajo();
  if (!b) return false;
  // With both kinds requested only the classic search is started.
  return classic ? b->A_startDiscovery() : b->A_startBleDiscovery();
}

bool TrammeluxBluetooth::cancelDiscovery() {
  BluetoothBridge* b = ajo();
  return b && b->A_cancelDiscovery();
}

// Nothing has to be opened, so this succeeds with or without a bridge.
bool TrammeluxBluetooth::openSerialPorts() { return true; }

std::string TrammeluxBluetooth::getBondedDevices() {
  BluetoothBridge* b = ajo();
  return b ? JoinNames(b->A_getBondedDevices()) : std::string();
}

std::string TrammeluxBluetooth::getFoundDevices() {
  BluetoothBridge* b = ajo();
  return b ? JoinNames(b->A_getFoundDevices()) : std::string();
}

bool TrammeluxBluetooth::bondDevice(const std::string& name) {
  const std::string address = AddressAfterName(getFoundDevices(), name);
  // ajo() needs no null test: without a bridge the device list is empty, so the address is empty
  // and the right side is not evaluated. The other operations that look up an address rely on the
  // same order.
  return !address.empty() && ajo()->A_bondDevice(address);
}

bool TrammeluxBluetooth::unbondDevice(const std::string& name) {
  // Looks in the bonded list, unlike the other name operations, which read the found devices.
  const std::string address = AddressAfterName(getBondedDevices(), name);
  return !address.empty() && ajo()->A_unbondDevice(address);
}

bool TrammeluxBluetooth::checkIfConnected(const std::string& name) {
  const std::string address = AddressAfterName(getFoundDevices(), name);
  return !address.empty() && ajo()->A_checkIfConnected(address);
}

bool TrammeluxBluetooth::connectDevice(const std::string& name, int socket) {
  if (name.empty()) return false;
  // LookUpAddress applies the rules of the name's family, while bonding and checkIfConnected use
  // the fixed offset of AddressAfterName.
  const std::string address = LookUpAddress(getFoundDevices(), name);
  return !address.empty() && ajo()->A_connectDevice(address, socket);
}

bool TrammeluxBluetooth::disconnectDevice(const std::string& name, int socket) {
  if (name.empty()) return false;
  const std::string address = LookUpAddress(getFoundDevices(), name);
  return !address.empty() && ajo()->A_disconnectDevice(address, socket);
}

void TrammeluxBluetooth::setBtUnitFilter(const std::vector<std::string>& names) {
  // The filter goes out as one text joined with ";" but getBtUnitFilter receives it back as a
  // list.
  if (BluetoothBridge* b = ajo()) b->A_SetUnitFilter(JoinNames(names));
}

std::vector<std::string> TrammeluxBluetooth::getBtUnitFilter() {
  BluetoothBridge* b = ajo();
  return b ? b->A_GetUnitFilter() : std::vector<std::string>();
}

std::string TrammeluxBluetooth::getInternalAddress() {
  BluetoothBridge* b = ajo();
  return b ? b->A_getInternalAddress() : std::string();
}

std::string TrammeluxBluetooth::getInternalName() {
  BluetoothBridge* b = ajo();
  return b ? b->A_getInternalName() : std::string();
}

std::string TrammeluxBluetooth::sendCommand(const std::string& frame, int socket) {
  BluetoothBridge* b = ajo();
  // Without a bridge the frame is not sent and the result is empty.
  return b ? b->A_sendCommand(frame, socket) : std::string();
}

// ---------------------------------------------------------------- frame and names

std::string TrammeluxBluetooth::convertOutput(std::string_view senderId, std::string_view receiverId,
                                              std::string_view payload) {
  // The flag is read on each call, so a change applies from the next frame on. Sender "0",
  // receiver "T12345" and payload "G(X)" give "<<T12345:0:5:G(X):1234:>>", where 5 is four
  // characters plus one; the laser kit's form has 11 in that place.
  if (!isLaserKit) return protocol::Frame(senderId, receiverId, payload);
  // The laser kit's frame carries the fixed text ":11:" where the length would be.
  std::string frame(protocol::kFrameOpen);
  frame.append(receiverId).append(":").append(senderId).append(":11:").append(payload);
  frame.append(protocol::kFrameTrailer);
  return frame;
}

std::string TrammeluxBluetooth::convertInput(std::string_view, std::string_view, std::string_view text) {
  return std::string(text);
}

std::string TrammeluxBluetooth::GetTypeFromName(std::string_view name) {
  return Contains(name, "VORN-P") ? "PEN" : "";
}

std::string TrammeluxBluetooth::LookUpAddress(std::string_view list, std::string_view name) {
  const std::size_t at = list.find(name);
  // The empty test is needed because find places an empty name at offset 0 instead of reporting it
  // as missing.
  if (name.empty() || at == std::string_view::npos) return {};
  // The skip starts at the name's first character: units 0 to 14 are the name, 15 the separator,
  // and 16 to 32 the address.
  if (Contains(name, "VORN")) return AddressAt(list, at, kVornAddressOffset);
  if (!Contains(name, "QK-") || Contains(name, "QK-BT-")) return {};
  // The ";" keeps a name from matching the start of a longer one: "QK-A-1" must not take the
  // address of "QK-A-12". The address then begins right after the separator, whatever the name's
  // length.
  const std::string withSeparator = std::string(name) + ";";
  const std::size_t entry = list.find(withSeparator);
  // The name occurs, but never followed by ";": there is no address to read.
  if (entry == std::string_view::npos) return {};
  return AddressAt(list, entry + withSeparator.size(), 0);
}

std::string TrammeluxBluetooth::AddressAfterName(std::string_view list, std::string_view name) {
  const std::size_t at = list.find(name);
  if (name.empty() || at == std::string_view::npos) return {};
  // Uses the 16-unit skip without looking at the name's family, so the name's own length plays no
  // part.
  return AddressAt(list, at, kVornAddressOffset);
}

// ---------------------------------------------------------------- UI-thread actions

void TrammeluxBluetooth::MakeToast(const std::string& text) {
  if (ToastMessage* t = plugin().toast)
    t->showMessage(text);
  else
    Log::Warning("Bluetooth: no toast utility installed");
}

void TrammeluxBluetooth::SharePic(const std::string& path) {
  if (ShareContent* s = plugin().share)
    s->sharepic(path);
  else
    Log::Warning("Bluetooth: no share utility installed");
}

void TrammeluxBluetooth::MakeShare(const std::string& text) {
  if (ShareContent* s = plugin().share)
    s->share(text);
  else
    Log::Warning("Bluetooth: no share utility installed");
}

void TrammeluxBluetooth::requestBluetooth() {
  // The request to enable Bluetooth belongs to the toast utility, so it needs SetUtilities but no
  // bridge.
  if (ToastMessage* t = plugin().toast)
    t->requestBT();
  else
    Log::Warning("Bluetooth: no toast utility installed");
}

void TrammeluxBluetooth::Debugprint(std::string_view) {}

}  // namespace tx
