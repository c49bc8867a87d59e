/*
 * Turns Qt's adapter, search and link signals into event texts. The socket, controller and port
 * functions reduce their signals to Up or Down on a LinkReport, which posts the text itself, while
 * the adapter and search functions return theirs. A report's two flags only ever go from false to
 * true, so repeated or late signals add no further texts.
 */
#include "qt/LinkEvents.h"

#include "link/PluginEvents.h"

namespace tx {

void LinkReport::Up() {
  if (up_ || ended_) return;
  up_ = true;
  post_(plugin_event::Connected(socket_, name_));
}

void LinkReport::Down() {
  if (ended_) return;
  // Set before posting, so a Down called from within post_ says nothing more. up_ keeps its value,
  // which picks the text here.
  ended_ = true;
  post_(up_ ? plugin_event::Disconnected(name_, socket_) : plugin_event::ConnectFailed(socket_, name_));
}

namespace qt_events {

std::string HostMode(QBluetoothLocalDevice::HostMode mode) {
  // Connectable and discoverable modes alike count as on.
  return std::string(mode == QBluetoothLocalDevice::HostPoweredOff ? plugin_event::kStateOff : plugin_event::kStateOn);
}

std::vector<std::string> DiscoveryError(QBluetoothDeviceDiscoveryAgent::Error error) {
  if (error == QBluetoothDeviceDiscoveryAgent::NoError) return {};
  if (error == QBluetoothDeviceDiscoveryAgent::PoweredOffError)
    return {std::string(plugin_event::kNotEnabled), std::string(plugin_event::kDiscoveryFinished)};
  return {std::string(plugin_event::kDiscoveryFinished)};
}

std::vector<std::string> Discovered(const QBluetoothDeviceInfo& device) {
  const std::string name = device.name().toStdString();
  // A ";" in the name would break the found-device list apart.
  if (name.empty() || name.find(';') != std::string::npos) return {};
  return {plugin_event::Found(name, device.address().toString().toStdString())};
}

void SocketState(LinkReport& link, QBluetoothSocket::SocketState state) {
  // The states in between, such as connecting and closing, change nothing.
  if (state == QBluetoothSocket::SocketState::ConnectedState) link.Up();
  else if (state == QBluetoothSocket::SocketState::UnconnectedState) link.Down();
}

void SocketError(LinkReport& link, QBluetoothSocket::SocketError error) {
  // An error and a change to the unconnected state can both arrive for one failure; whichever
  // comes second finds the link ended.
  if (error != QBluetoothSocket::SocketError::NoSocketError) link.Down();
}

void ControllerState(LinkReport& link, QLowEnergyController::ControllerState state) {
  // Up only once the serial service is ready; the bridge says so itself.
  if (state == QLowEnergyController::UnconnectedState) link.Down();
}

void ControllerError(LinkReport& link, QLowEnergyController::Error error) {
  if (error != QLowEnergyController::NoError) link.Down();
}

void PortError(LinkReport& link, QSerialPort::SerialPortError error) {
  // A timeout or an unsupported operation leaves the link as it is; every other error ends it.
  switch (error) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
    case QSerialPort::UnsupportedOperationError:
      return;
    default:
      link.Down();
  }
}

}  // namespace qt_events
}  // namespace tx
