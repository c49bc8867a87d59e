/*
 * Turns the adapter's and the units' Qt signals into the plugin's event texts, and opens a link
 * for a unit found earlier. Search fills devices_ by address; A_connectDevice looks the unit up
 * there and picks the link class, whose constructor starts connecting at once. From then on
 * signals drive the link: states and errors go through qt_events into its report, incoming bytes
 * into Received. The flags searching_ and powerOnAsked_ decide whether a late signal still yields
 * an event.
 */
#include "qt/QtBluetoothBridge.h"

#include <QBluetoothSocket>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <algorithm>

#include "link/PluginEvents.h"

namespace tx {
namespace {

constexpr int kAttHeader = 3;       // bytes of a write request around its value
constexpr int kSmallestMtu = 23;

// A classic unit on the serial port profile.
class RfcommLink final : public StreamLink {
 public:
  // The slots are connected before connectToService, so the first state change or an early error
  // is not missed.
  RfcommLink(int socket, std::string name, const QBluetoothDeviceInfo& device, PostText post)
      : StreamLink(socket, std::move(name), device.address().toString().toStdString(), std::move(post)),
        socket_(QBluetoothServiceInfo::RfcommProtocol) {
    connect(&socket_, &QBluetoothSocket::stateChanged, this,
            [this](QBluetoothSocket::SocketState state) { qt_events::SocketState(report(), state); });
    connect(&socket_, &QBluetoothSocket::errorOccurred, this,
            [this](QBluetoothSocket::SocketError error) { qt_events::SocketError(report(), error); });
    connect(&socket_, &QBluetoothSocket::readyRead, this, [this] { Received(socket_.readAll().toStdString()); });
    socket_.connectToService(device.address(), QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
  }

  // True means that Qt accepted the whole frame for sending, not that the unit has received it.
  bool Write(const std::string& frame) override {
    return socket_.write(frame.data(), static_cast<qint64>(frame.size())) == static_cast<qint64>(frame.size());
  }
  // A socket that is already unconnected has no state change left to emit, so the end is reported
  // here; otherwise it follows from the disconnect's state changes.
  void Close() override {
    if (socket_.state() == QBluetoothSocket::SocketState::UnconnectedState) report().Down();
    else socket_.disconnectFromService();
  }

 private:
  QBluetoothSocket socket_;
};

// A low-energy unit with a serial service: frames are written to one characteristic in
// pieces that fit the link's MTU, replies arrive as notifications of the other. The link
// is up once notifications are switched on.
class LeSerialLink final : public StreamLink {
 public:
  // Each step is started by the signal of the one before: connected, services discovered,
  // OpenService, details discovered, Subscribe, descriptor written, and then the link is up.
  LeSerialLink(int socket, std::string name, const QBluetoothDeviceInfo& device, const LeSerialUuids& uuids,
               PostText post)
      : StreamLink(socket, std::move(name), device.address().toString().toStdString(), std::move(post)),
        uuids_(uuids),
        controller_(QLowEnergyController::createCentral(device, this)) {
    connect(controller_, &QLowEnergyController::connected, this, [this] { controller_->discoverServices(); });
    connect(controller_, &QLowEnergyController::discoveryFinished, this, [this] { OpenService(); });
    connect(controller_, &QLowEnergyController::stateChanged, this,
            [this](QLowEnergyController::ControllerState state) { qt_events::ControllerState(report(), state); });
    connect(controller_, &QLowEnergyController::errorOccurred, this,
            [this](QLowEnergyController::Error error) { qt_events::ControllerError(report(), error); });
    controller_->connectToDevice();
  }

  bool Write(const std::string& frame) override {
    // Until Subscribe has found the write characteristic there is nothing to write to, so early
    // frames are refused rather than queued.
    if (!service_ || !write_.isValid()) return false;
    // Writing without response is preferred where the characteristic offers it, as no piece then
    // waits for an acknowledgement.
    const auto mode = (write_.properties() & QLowEnergyCharacteristic::WriteNoResponse)
                          ? QLowEnergyService::WriteWithoutResponse
                          : QLowEnergyService::WriteWithResponse;
    // At an MTU of 23 a piece is 20 bytes, so a 45-byte frame goes out as 20, 20 and 5. The lower
    // bound matters because mtu() is -1 while unknown: the step would turn negative and the loop
    // would not advance.
    const int piece = std::max(kSmallestMtu, controller_->mtu()) - kAttHeader;
    const QByteArray bytes = QByteArray::fromStdString(frame);
    for (qsizetype at = 0; at < bytes.size(); at += piece) service_->writeCharacteristic(write_, bytes.mid(at, piece), mode);
    return true;
  }
  void Close() override {
    if (controller_->state() == QLowEnergyController::UnconnectedState) report().Down();
    else controller_->disconnectFromDevice();
  }

 private:
  void OpenService() {
    // Null when the unit did not list this service during discovery.
    service_ = controller_->createServiceObject(uuids_.service, this);
    if (!service_) {
      Fail();
      return;
    }
    connect(service_, &QLowEnergyService::stateChanged, this, [this](QLowEnergyService::ServiceState state) {
      if (state == QLowEnergyService::RemoteServiceDiscovered) Subscribe();
    });
    connect(service_, &QLowEnergyService::characteristicChanged, this,
            [this](const QLowEnergyCharacteristic& c, const QByteArray& value) {
              if (c.uuid() == uuids_.notify) Received(value.toStdString());
            });
    // The notification switch is the one descriptor this link writes, so the signal needs no check
    // of which descriptor it was.
    connect(service_, &QLowEnergyService::descriptorWritten, this,
            [this](const QLowEnergyDescriptor&, const QByteArray&) { report().Up(); });
    connect(service_, &QLowEnergyService::errorOccurred, this, [this](QLowEnergyService::ServiceError error) {
      // A service error ends the link only while it is being set up; once it is up, such an error
      // leaves it standing.
      if (error != QLowEnergyService::NoError && !report().up()) Fail();
    });
    // Characteristics and descriptors can be looked up only after this has finished, hence
    // Subscribe waits for RemoteServiceDiscovered.
    service_->discoverDetails();
  }

  // A lookup that finds nothing gives an invalid object instead of failing, so one check covers
  // both characteristics and the descriptor.
  void Subscribe() {
    write_ = service_->characteristic(uuids_.write);
    const QLowEnergyCharacteristic notify = service_->characteristic(uuids_.notify);
    const QLowEnergyDescriptor config =
        notify.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
    if (!write_.isValid() || !notify.isValid() || !config.isValid()) {
      Fail();
      return;
    }
    service_->writeDescriptor(config, QLowEnergyCharacteristic::CCCDEnableNotification);
  }

  // The unit lacks the serial service: the link ends before it was up.
  void Fail() {
    // Reported before disconnecting, so the end does not depend on a later state change of the
    // controller.
    report().Down();
    controller_->disconnectFromDevice();
  }

  LeSerialUuids uuids_;
  QLowEnergyController* controller_;  // a child of this link
  QLowEnergyService* service_ = nullptr;
  // Invalid until Subscribe has run; Write relies on that.
  QLowEnergyCharacteristic write_;
};

// A device with both configurations, or with none reported, gives false and is linked over RFCOMM.
bool IsLowEnergyOnly(const QBluetoothDeviceInfo& device) {
  const auto kinds = device.coreConfigurations();
  return (kinds & QBluetoothDeviceInfo::LowEnergyCoreConfiguration) &&
         !(kinds & QBluetoothDeviceInfo::BaseRateCoreConfiguration);
}

}  // namespace

QtBluetoothBridge::QtBluetoothBridge(Engine& engine, LeSerialUuids uuids, std::function<void(const std::string&)> tell)
    : StreamBridge(engine), uuids_(std::move(uuids)), tell_(std::move(tell)) {
  connect(&agent_, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, [this](const QBluetoothDeviceInfo& device) {
    // A device for which qt_events has no text is neither stored nor reported.
    if (qt_events::Discovered(device).empty()) return;
    devices_[device.address().toString().toStdString()] = device;
    ReportFound(device.name().toStdString(), device.address().toString().toStdString());
  });
  // Shared by the finished and canceled signals. Whoever ends a search clears searching_ first, so
  // a second signal for the same search posts nothing.
  auto finished = [this] {
    if (!searching_) return;
    searching_ = false;
    Post(std::string(plugin_event::kDiscoveryFinished));
  };
  connect(&agent_, &QBluetoothDeviceDiscoveryAgent::finished, this, finished);
  connect(&agent_, &QBluetoothDeviceDiscoveryAgent::canceled, this, finished);
  connect(&agent_, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this,
          [this](QBluetoothDeviceDiscoveryAgent::Error error) {
            if (!searching_) return;
            searching_ = false;
            for (std::string& text : qt_events::DiscoveryError(error)) Post(std::move(text));
          });
  connect(&local_, &QBluetoothLocalDevice::hostModeStateChanged, this,
          [this](QBluetoothLocalDevice::HostMode mode) { HostModeChanged(mode); });
  powerOnWait_.setSingleShot(true);
  // The wait ends in a message only if the adapter is still off by then.
  connect(&powerOnWait_, &QTimer::timeout, this, [this] {
    if (local_.hostMode() == QBluetoothLocalDevice::HostPoweredOff) tell_(kSwitchOnMessage);
  });
}

// Posts the reason before refusing, so callers need only return false.
bool QtBluetoothBridge::AdapterReady() {
  if (!local_.isValid()) {
    Post(std::string(plugin_event::kAdapterMissing));
    return false;
  }
  if (local_.hostMode() == QBluetoothLocalDevice::HostPoweredOff) {
    Post(std::string(plugin_event::kNotEnabled));
    return false;
  }
  return true;
}

bool QtBluetoothBridge::A_startBleDiscovery() {
  return Search(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod | QBluetoothDeviceDiscoveryAgent::ClassicMethod);
}

bool QtBluetoothBridge::A_startDiscovery() { return Search(QBluetoothDeviceDiscoveryAgent::ClassicMethod); }

bool QtBluetoothBridge::Search(QBluetoothDeviceDiscoveryAgent::DiscoveryMethods methods) {
  if (!AdapterReady()) return false;
  if (agent_.isActive()) agent_.stop();
  ForgetFound();
  // A_connectDevice needs both a name and a device record, so records whose name is gone after
  // ForgetFound are dropped too.
  std::erase_if(devices_, [this](const auto& d) { return !FoundName(d.first); });
  // The flag and the started event come before start(), so an error raised inside it is still
  // handled and follows the started event.
  searching_ = true;
  Post(std::string(plugin_event::kDiscoveryStarted));
  agent_.start(methods);
  return true;
}

// Succeeds even when no search is running. The finished event is not posted here but by the
// canceled signal.
bool QtBluetoothBridge::A_cancelDiscovery() {
  if (!local_.isValid()) return false;
  if (agent_.isActive()) agent_.stop();
  return true;
}

// True means that a link was created and is connecting; whether it comes up is told later through
// its report. An address not found by a search is refused.
bool QtBluetoothBridge::A_connectDevice(const std::string& address, int socket) {
  const auto it = devices_.find(address);
  const std::string* name = FoundName(address);
  if (!local_.isValid() || local_.hostMode() == QBluetoothLocalDevice::HostPoweredOff || it == devices_.end() ||
      !name || !CanLink(address, socket))
    return false;
  if (IsLowEnergyOnly(it->second))
    AddLink(socket, std::make_unique<LeSerialLink>(socket, *name, it->second, uuids_, Poster()));
  else
    AddLink(socket, std::make_unique<RfcommLink>(socket, *name, it->second, Poster()));
  return true;
}

std::string QtBluetoothBridge::A_getInternalAddress() {
  return local_.isValid() ? local_.address().toString().toStdString() : std::string();
}

std::string QtBluetoothBridge::A_getInternalName() {
  return local_.isValid() ? local_.name().toStdString() : std::string();
}

void QtBluetoothBridge::HostModeChanged(QBluetoothLocalDevice::HostMode mode) {
  Post(qt_events::HostMode(mode));
  if (mode == QBluetoothLocalDevice::HostPoweredOff) {
    DropLinks();
    if (searching_) {
      // Cleared before stop(), so the canceled signal does not post a second finished event.
      searching_ = false;
      agent_.stop();
      Post(std::string(plugin_event::kDiscoveryFinished));
    }
    return;
  }
  // The enabled event answers a request from RequestPowerOn; an adapter switched on unasked yields
  // just the host mode text.
  if (powerOnAsked_) {
    powerOnAsked_ = false;
    powerOnWait_.stop();
    Post(std::string(plugin_event::kEnabled));
  }
}

void QtBluetoothBridge::RequestPowerOn() {
  if (!local_.isValid()) {
    tell_(kNoAdapterMessage);
    return;
  }
  if (local_.hostMode() != QBluetoothLocalDevice::HostPoweredOff) return;
  // Set before powerOn(), as the mode may change during that call. It outlasts the wait, so
  // switching on by hand after the message still posts the enabled event.
  powerOnAsked_ = true;
  local_.powerOn();
  powerOnWait_.start(kPowerOnWaitMs);
}

}  // namespace tx
