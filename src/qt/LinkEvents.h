#pragma once
// How the Qt transports' signals become the companion plugin's event texts. LinkReport
// follows one link (a socket number and the unit on it): a link that ends before it was up
// failed to connect, one that ends after it was up is disconnected, and each is said once.
// The functions below turn Qt's adapter, search, socket and port signals into those steps
// and texts; the bridges only wire signals to them.
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QBluetoothSocket>
#include <QLowEnergyController>
#include <QSerialPort>
#include <functional>
#include <string>
#include <vector>

namespace tx {

using PostText = std::function<void(std::string)>;

class LinkReport {
 public:
  LinkReport(int socket, std::string name, PostText post)
      : socket_(socket), name_(std::move(name)), post_(std::move(post)) {}

  // The link is up: "connected socket N bt:NAME".
  void Up();
  // The link ended: "connect socket failed N bt:NAME" before it was up, else
  // "disconnected bt:NAME socket N"; only the first call says anything.
  void Down();

  [[nodiscard]] bool up() const { return up_ && !ended_; }
  [[nodiscard]] bool ended() const { return ended_; }
  // The link ended before it was up.
  [[nodiscard]] bool failed() const { return ended_ && !up_; }
  [[nodiscard]] int socket() const { return socket_; }
  [[nodiscard]] const std::string& name() const { return name_; }

 private:
  int socket_;
  std::string name_;
  PostText post_;
  bool up_ = false;
  bool ended_ = false;
};

namespace qt_events {

// "BT state: on" or "BT state: off".
[[nodiscard]] std::string HostMode(QBluetoothLocalDevice::HostMode mode);
// A search that stops on an error ends like any other; one refused because the adapter is
// off says so first.
[[nodiscard]] std::vector<std::string> DiscoveryError(QBluetoothDeviceDiscoveryAgent::Error error);
// "found bt:NAME;ADDRESS", or nothing for a device that gives no name.
[[nodiscard]] std::vector<std::string> Discovered(const QBluetoothDeviceInfo& device);

void SocketState(LinkReport& link, QBluetoothSocket::SocketState state);
void SocketError(LinkReport& link, QBluetoothSocket::SocketError error);
void ControllerState(LinkReport& link, QLowEnergyController::ControllerState state);
void ControllerError(LinkReport& link, QLowEnergyController::Error error);
// A port that fails to read or write has vanished (a USB adapter pulled, a bound unit gone).
void PortError(LinkReport& link, QSerialPort::SerialPortError error);

}  // namespace qt_events
}  // namespace tx
