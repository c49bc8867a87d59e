#pragma once
// The Bluetooth bridge on the system's adapter through Qt Bluetooth. A search looks for
// low-energy and classic devices (a desktop's units may be either) and reports each named
// device once per search. Connecting links a classic unit over RFCOMM (serial port
// profile) and a low-energy unit over a serial service: frames go to its write
// characteristic, replies come as notifications. The adapter's state and its changes
// (BlueZ gone or back, an adapter plugged in, switched off or on) arrive as the plugin's
// texts; without an adapter every search says so and every link is refused.
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QBluetoothUuid>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <chrono>
#include <string>

#include "qt/BluezWatch.h"
#include "qt/StreamBridge.h"

namespace tx {

// The low-energy serial service and its two characteristics. The defaults are the usual
// UART-over-LE service; units with another one are configured on the command line.
struct LeSerialUuids {
  QBluetoothUuid service{QStringLiteral("6e400001-b5a3-f393-e0a9-e50e24dcca9e")};
  QBluetoothUuid write{QStringLiteral("6e400002-b5a3-f393-e0a9-e50e24dcca9e")};
  QBluetoothUuid notify{QStringLiteral("6e400003-b5a3-f393-e0a9-e50e24dcca9e")};
};

class QtBluetoothBridge final : public StreamBridge {
 public:
  // `tell` shows one short message to the user (the on-screen toast).
  QtBluetoothBridge(Engine& engine, LeSerialUuids uuids, std::function<void(const std::string&)> tell);

  bool A_startBleDiscovery() override;
  bool A_startDiscovery() override;
  bool A_cancelDiscovery() override;
  bool A_connectDevice(const std::string& address, int socket) override;
  std::string A_getInternalAddress() override;
  std::string A_getInternalName() override;

  // The user is asked to switch Bluetooth on: Qt powers the adapter on where the system
  // allows it; otherwise, or without an adapter or BlueZ, one message says how.
  void RequestPowerOn();

  [[nodiscard]] bool adapterPresent() const { return local_->isValid(); }
  // The kernel offers Bluetooth serial (RFCOMM) sockets; a container, or a kernel built
  // without them, does not, and BlueZ then cannot link a classic unit.
  [[nodiscard]] static bool KernelHasRfcommSockets();

  static constexpr int kPowerOnWaitMs = 3000;
  // How long a search looks for low-energy units (Qt's own default is 40 s).
  static constexpr int kSearchMs = 8000;
  // A low-energy unit that is linked but has not opened its serial service by then is given up.
  static constexpr int kServiceWaitMs = 10000;
  // A unit BlueZ has forgotten (out of reach for a while) is looked for this long.
  static constexpr int kLookForLostMs = 10000;
  static constexpr const char* kNoAdapterMessage =
      "No Bluetooth adapter found. Plug one in, or use the --serial or --sim option.";
  static constexpr const char* kSwitchOnMessage =
      "Bluetooth is off. Switch it on in the system settings or with: bluetoothctl power on";
  static constexpr const char* kNotRunningMessage =
      "Bluetooth is not running. Start it with: systemctl start bluetooth";

  // How the system's Bluetooth stands, worst first.
  enum class Adapter { NotRunning, Missing, Off, On };

 private:
  bool Search(QBluetoothDeviceDiscoveryAgent::DiscoveryMethods methods);
  bool AdapterReady();
  [[nodiscard]] Adapter AdapterNow() const;
  // Says what changed since the adapter was last looked at; ends links and search when
  // Bluetooth stops serving.
  void ReportAdapter();
  // BlueZ came or went, or an adapter did: Qt's local device is made anew for it.
  void AdapterChanged();
  void WatchLocalDevice();
  void EndSearch();
  bool ConnectClassic(const std::string& name, const QBluetoothDeviceInfo& device, int socket);
  // BlueZ no longer knows a unit: a search of its own lets BlueZ see it again when it is back.
  void LookForLostUnits();

  LeSerialUuids uuids_;
  std::function<void(const std::string&)> tell_;
  std::unique_ptr<QBluetoothLocalDevice> local_;
  Adapter adapter_;
  QBluetoothDeviceDiscoveryAgent agent_;
  QBluetoothDeviceDiscoveryAgent lookout_;  // the search for lost units, not reported
  std::map<std::string, QBluetoothDeviceInfo> devices_;  // found, by address
  // Classic units told to go round by rfcomm, by name, with when they were told.
  std::map<std::string, std::chrono::steady_clock::time_point> toldNoRfcomm_;
  QTimer powerOnWait_;
  BluezWatch watch_;
  bool searching_ = false;
  bool powerOnAsked_ = false;
};

}  // namespace tx
