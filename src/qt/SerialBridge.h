#pragma once
// The Bluetooth bridge for units reached as serial terminals: a unit bound with
// `rfcomm bind`, a USB-serial adapter, or a simulated unit on a pseudo-terminal. The user
// names each unit and its device (--serial NAME=DEVICE). A search reports the units whose
// device is present, with made-up addresses by position (00:00:00:00:00:01, ...); connecting
// opens the port, 8N1 at the given rate, and is refused when the port cannot be opened; a
// port that fails to read or write (gone away) ends its link as a disconnect. There is no adapter to switch on.
#include <string>
#include <vector>

#include "qt/StreamBridge.h"

namespace tx {

struct SerialUnit {
  std::string name;    // the unit's device name, for example VORN-2220-12345
  std::string device;  // /dev/rfcomm0, /dev/ttyUSB0, /dev/pts/5
};

class SerialBridge final : public StreamBridge {
 public:
  static constexpr int kDefaultBaudRate = 115200;

  SerialBridge(Engine& engine, std::vector<SerialUnit> units, int baudRate = kDefaultBaudRate);

  bool A_startBleDiscovery() override { return Search(); }
  bool A_startDiscovery() override { return Search(); }
  // A search ends as soon as it began; there is nothing to stop.
  bool A_cancelDiscovery() override { return true; }
  bool A_connectDevice(const std::string& address, int socket) override;
  std::string A_getInternalName() override { return "Serial ports"; }

  // The address a unit is listed under: by its position, from 00:00:00:00:00:01.
  [[nodiscard]] static std::string AddressOf(std::size_t index);

 private:
  bool Search();
  const SerialUnit* ByAddress(const std::string& address) const;

  std::vector<SerialUnit> units_;
  int baudRate_;
};

}  // namespace tx
