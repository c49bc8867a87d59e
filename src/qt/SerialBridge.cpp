#include "qt/SerialBridge.h"

#include <QFileInfo>
#include <QSerialPort>
#include <cstdio>

#include "link/PluginEvents.h"

namespace tx {
namespace {

class SerialLink final : public StreamLink {
 public:
  SerialLink(int socket, const SerialUnit& unit, std::string address, PostText post, int baudRate)
      : StreamLink(socket, unit.name, std::move(address), std::move(post)) {
    port_.setPortName(QString::fromStdString(unit.device));
    port_.setBaudRate(baudRate);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
  }

  // Opens the port and reports the link up; false (and nothing said) when it cannot.
  bool Open() {
    if (!port_.open(QIODevice::ReadWrite)) return false;
    // Connected only after the port has opened, so a failed opening raises no link event and is
    // told by the return value alone.
    connect(&port_, &QSerialPort::readyRead, this, [this] { Received(port_.readAll().toStdString()); });
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
      qt_events::PortError(report(), error);
      // A port that has vanished keeps failing; stop listening to it at once.
      if (report().ended() && port_.isOpen()) port_.close();
    });
    report().Up();
    return true;
  }

  bool Write(const std::string& frame) override {
    // True means the port has taken the whole frame into its buffer, not that the unit has
    // received it.
    return port_.isOpen() && port_.write(frame.data(), static_cast<qint64>(frame.size())) == static_cast<qint64>(frame.size());
  }

  void Close() override {
    port_.close();
    report().Down();
  }

 private:
  QSerialPort port_;
};

}  // namespace

SerialBridge::SerialBridge(Engine& engine, std::vector<SerialUnit> units, int baudRate)
    : StreamBridge(engine), units_(std::move(units)), baudRate_(baudRate) {}

// Counts from 1 in the last two bytes: index 0 gives 00:01 and index 255 gives 01:00. The buffer
// holds 17 characters and the ending zero. Addresses repeat after 65536 units.
std::string SerialBridge::AddressOf(std::size_t index) {
  char address[18];
  std::snprintf(address, sizeof address, "00:00:00:00:%02zX:%02zX", ((index + 1) >> 8) & 0xFF, (index + 1) & 0xFF);
  return address;
}

const SerialUnit* SerialBridge::ByAddress(const std::string& address) const {
  for (std::size_t i = 0; i < units_.size(); ++i)
    if (AddressOf(i) == address) return &units_[i];
  return nullptr;
}

bool SerialBridge::Search() {
  NewSearch();
  Post(std::string(plugin_event::kDiscoveryStarted));
  for (std::size_t i = 0; i < units_.size(); ++i)
    if (QFileInfo::exists(QString::fromStdString(units_[i].device))) ReportFound(units_[i].name, AddressOf(i));
  Post(std::string(plugin_event::kDiscoveryFinished));
  return true;
}

bool SerialBridge::A_connectDevice(const std::string& address, int socket) {
  const SerialUnit* unit = ByAddress(address);
  if (!unit || !CanLink(address, socket)) return false;
  // A port that is not there (unplugged, unbound) or not ours to open refuses at once.
  auto link = std::make_unique<SerialLink>(socket, *unit, address, Poster(), baudRate_);
  // On failure the link is destroyed here and the socket stays unused.
  if (!link->Open()) return false;
  AddLink(socket, std::move(link));
  return true;
}

}  // namespace tx
