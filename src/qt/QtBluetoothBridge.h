#pragma once
// The Bluetooth bridge on the system's adapter through Qt Bluetooth. A search looks for
// low-energy and classic devices (a desktop's units may be either) and reports each named
// device once. Connecting links a classic unit over RFCOMM (serial port profile) and a
// low-energy unit over a serial service: frames go to its write characteristic, replies
// come as notifications. The adapter's state and its changes arrive as the plugin's texts;
// without an adapter every search says so and every link is refused.
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QBluetoothUuid>
#include <QTimer>
#include <functional>
#include <map>
#include <string>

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
  // allows it; otherwise, or without an adapter, one message says how.
  void RequestPowerOn();

  [[nodiscard]] bool adapterPresent() const { return local_.isValid(); }

  static constexpr int kPowerOnWaitMs = 3000;
  static constexpr const char* kNoAdapterMessage =
      "No Bluetooth adapter found. Plug one in, or use the --serial or --sim option.";
  static constexpr const char* kSwitchOnMessage =
      "Bluetooth is off. Switch it on in the system settings or with: bluetoothctl power on";

 private:
  bool Search(QBluetoothDeviceDiscoveryAgent::DiscoveryMethods methods);
  bool AdapterReady();
  void HostModeChanged(QBluetoothLocalDevice::HostMode mode);

  LeSerialUuids uuids_;
  std::function<void(const std::string&)> tell_;
  QBluetoothLocalDevice local_;
  QBluetoothDeviceDiscoveryAgent agent_;
  std::map<std::string, QBluetoothDeviceInfo> devices_;  // found, by address
  QTimer powerOnWait_;
  bool searching_ = false;
  bool powerOnAsked_ = false;
};

}  // namespace tx
