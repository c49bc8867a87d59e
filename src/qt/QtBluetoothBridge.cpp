#include "qt/QtBluetoothBridge.h"

#include <QBluetoothSocket>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sys/socket.h>
#include <unistd.h>

#include "link/PluginEvents.h"

namespace tx {
namespace {

constexpr int kAttHeader = 3;       // bytes of a write request around its value
constexpr int kSmallestMtu = 23;
constexpr int kWriteFailuresToDrop = 3;  // in a row, with no reply between them
constexpr auto kRetellAfter = std::chrono::seconds(20);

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
// is up once notifications are switched on; a unit that does not get there in time, or
// that keeps refusing writes, is let go with a message, to be connected anew.
class LeSerialLink final : public StreamLink {
 public:
  LeSerialLink(int socket, std::string name, const QBluetoothDeviceInfo& device, const LeSerialUuids& uuids,
               PostText post, std::function<void(const std::string&)> tell, std::function<void()> forgotten)
      : StreamLink(socket, std::move(name), device.address().toString().toStdString(), std::move(post)),
        uuids_(uuids),
        tell_(std::move(tell)),
        forgotten_(std::move(forgotten)),
        controller_(QLowEnergyController::createCentral(device, this)) {
    connect(controller_, &QLowEnergyController::connected, this, [this] { controller_->discoverServices(); });
    connect(controller_, &QLowEnergyController::discoveryFinished, this, [this] { OpenService(); });
    connect(controller_, &QLowEnergyController::stateChanged, this,
            [this](QLowEnergyController::ControllerState state) { qt_events::ControllerState(report(), state); });
    connect(controller_, &QLowEnergyController::errorOccurred, this, [this](QLowEnergyController::Error error) {
      if (error == QLowEnergyController::UnknownRemoteDeviceError) forgotten_();
      qt_events::ControllerError(report(), error);
    });
    serviceWait_.setSingleShot(true);
    connect(&serviceWait_, &QTimer::timeout, this, [this] {
      if (report().up() || report().ended()) return;
      tell_(report().name() + " did not open its serial service. Switch it off and on; the app keeps trying.");
      Fail();
    });
    serviceWait_.start(QtBluetoothBridge::kServiceWaitMs);
    controller_->connectToDevice();
  }

  ~LeSerialLink() override {
    // The unit is let go, not left linked to this computer when the app ends.
    disconnect(controller_, nullptr, this, nullptr);
    if (controller_->state() != QLowEnergyController::UnconnectedState) controller_->disconnectFromDevice();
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
              if (c.uuid() != uuids_.notify) return;
              failedWrites_ = 0;
              Received(value.toStdString());
            });
    connect(service_, &QLowEnergyService::descriptorWritten, this, [this](const QLowEnergyDescriptor&, const QByteArray&) {
      serviceWait_.stop();
      report().Up();
    });
    connect(service_, &QLowEnergyService::errorOccurred, this, [this](QLowEnergyService::ServiceError error) {
      if (error == QLowEnergyService::NoError) return;
      if (!report().up()) Fail();
      else if (error == QLowEnergyService::CharacteristicWriteError) WriteFailed();
    });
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

  // A lost write loses its command, which the reply's time-out covers; a unit that refuses
  // every write has a broken link, made anew.
  void WriteFailed() {
    if (++failedWrites_ < kWriteFailuresToDrop) return;
    tell_(report().name() + " refuses commands; connecting again.");
    failedWrites_ = 0;
    controller_->disconnectFromDevice();
  }

  // The unit lacks the serial service, or never opened it: the link ends before it was up.
  void Fail() {
    serviceWait_.stop();
    report().Down();
    controller_->disconnectFromDevice();
  }

  LeSerialUuids uuids_;
  std::function<void(const std::string&)> tell_;
  std::function<void()> forgotten_;
  QLowEnergyController* controller_;  // a child of this link
  QLowEnergyService* service_ = nullptr;
  QLowEnergyCharacteristic write_;
  QTimer serviceWait_;
  int failedWrites_ = 0;
};

// A device with both configurations, or with none reported, gives false and is linked over RFCOMM.
bool IsLowEnergyOnly(const QBluetoothDeviceInfo& device) {
  const auto kinds = device.coreConfigurations();
  return (kinds & QBluetoothDeviceInfo::LowEnergyCoreConfiguration) &&
         !(kinds & QBluetoothDeviceInfo::BaseRateCoreConfiguration);
}

}  // namespace

bool QtBluetoothBridge::KernelHasRfcommSockets() {
  constexpr int kAfBluetooth = 31, kBtProtoRfcomm = 3;  // the kernel's numbers for them
  const int fd = ::socket(kAfBluetooth, SOCK_STREAM | SOCK_CLOEXEC, kBtProtoRfcomm);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  return errno != EAFNOSUPPORT && errno != EPROTONOSUPPORT && errno != ESOCKTNOSUPPORT;
}

QtBluetoothBridge::QtBluetoothBridge(Engine& engine, LeSerialUuids uuids, std::function<void(const std::string&)> tell)
    : StreamBridge(engine),
      uuids_(std::move(uuids)),
      tell_(std::move(tell)),
      local_(std::make_unique<QBluetoothLocalDevice>()),
      watch_([this] { AdapterChanged(); }) {
  adapter_ = AdapterNow();
  WatchLocalDevice();
  connect(&agent_, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, [this](const QBluetoothDeviceInfo& device) {
    if (qt_events::Discovered(device).empty()) return;
    devices_[device.address().toString().toStdString()] = device;
    ReportFound(device.name().toStdString(), device.address().toString().toStdString());
  });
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
  agent_.setLowEnergyDiscoveryTimeout(kSearchMs);
  lookout_.setLowEnergyDiscoveryTimeout(kLookForLostMs);
  powerOnWait_.setSingleShot(true);
  connect(&powerOnWait_, &QTimer::timeout, this, [this] {
    if (AdapterNow() == Adapter::Off) tell_(kSwitchOnMessage);
  });
}

void QtBluetoothBridge::WatchLocalDevice() {
  connect(local_.get(), &QBluetoothLocalDevice::hostModeStateChanged, this, [this] { ReportAdapter(); });
}

QtBluetoothBridge::Adapter QtBluetoothBridge::AdapterNow() const {
  if (!BluezWatch::Running()) return Adapter::NotRunning;
  if (!local_->isValid()) return Adapter::Missing;
  return local_->hostMode() == QBluetoothLocalDevice::HostPoweredOff ? Adapter::Off : Adapter::On;
}

void QtBluetoothBridge::AdapterChanged() {
  local_ = std::make_unique<QBluetoothLocalDevice>();
  WatchLocalDevice();
  ReportAdapter();
}

void QtBluetoothBridge::ReportAdapter() {
  const Adapter now = AdapterNow();
  // Only a change of power counts: BlueZ also reports discoverable and connectable modes.
  if (now == adapter_) return;
  adapter_ = now;
  switch (now) {
    case Adapter::NotRunning:
      Post(std::string(plugin_event::kNotRunning));
      break;
    case Adapter::Missing:
      Post(std::string(plugin_event::kAdapterMissing));
      break;
    case Adapter::Off:
      Post(qt_events::HostMode(QBluetoothLocalDevice::HostPoweredOff));
      break;
    case Adapter::On:
      Post(qt_events::HostMode(QBluetoothLocalDevice::HostConnectable));
      if (powerOnAsked_) {
        powerOnAsked_ = false;
        powerOnWait_.stop();
        Post(std::string(plugin_event::kEnabled));
      }
      return;
  }
  DropLinks();
  EndSearch();
}

void QtBluetoothBridge::EndSearch() {
  lookout_.stop();
  if (!searching_) return;
  searching_ = false;
  agent_.stop();
  Post(std::string(plugin_event::kDiscoveryFinished));
}

bool QtBluetoothBridge::AdapterReady() {
  switch (AdapterNow()) {
    case Adapter::NotRunning:
      Post(std::string(plugin_event::kNotRunning));
      return false;
    case Adapter::Missing:
      Post(std::string(plugin_event::kAdapterMissing));
      return false;
    case Adapter::Off:
      Post(std::string(plugin_event::kNotEnabled));
      return false;
    case Adapter::On:
      break;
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
  NewSearch();
  searching_ = true;
  Post(std::string(plugin_event::kDiscoveryStarted));
  agent_.start(methods);
  return true;
}

bool QtBluetoothBridge::A_cancelDiscovery() {
  if (!local_->isValid()) return false;
  if (agent_.isActive()) agent_.stop();
  return true;
}

bool QtBluetoothBridge::A_connectDevice(const std::string& address, int socket) {
  const auto it = devices_.find(address);
  const std::string* name = FoundName(address);
  if (AdapterNow() != Adapter::On || it == devices_.end() || !name || !CanLink(address, socket)) return false;
  if (!IsLowEnergyOnly(it->second)) return ConnectClassic(*name, it->second, socket);
  AddLink(socket, std::make_unique<LeSerialLink>(socket, *name, it->second, uuids_, Poster(), tell_,
                                                 [this] { LookForLostUnits(); }));
  return true;
}

bool QtBluetoothBridge::ConnectClassic(const std::string& name, const QBluetoothDeviceInfo& device, int socket) {
  if (KernelHasRfcommSockets()) {
    AddLink(socket, std::make_unique<RfcommLink>(socket, name, device, Poster()));
    return true;
  }
  // Refused at once, so that the reconcile step does not try again and again in vain.
  const auto now = std::chrono::steady_clock::now();
  auto [told, first] = toldNoRfcomm_.try_emplace(name, now);
  if (first || now - told->second >= kRetellAfter) {
    told->second = now;
    tell_(name + " is a classic Bluetooth unit, and this system offers no Bluetooth serial sockets. "
                 "Bind it with rfcomm bind and start with --serial " + name + "=/dev/rfcomm0 (see the README).");
  }
  return false;
}

void QtBluetoothBridge::LookForLostUnits() {
  if (AdapterNow() != Adapter::On || lookout_.isActive()) return;
  lookout_.start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
}

std::string QtBluetoothBridge::A_getInternalAddress() {
  return local_->isValid() ? local_->address().toString().toStdString() : std::string();
}

std::string QtBluetoothBridge::A_getInternalName() {
  return local_->isValid() ? local_->name().toStdString() : std::string();
}

void QtBluetoothBridge::RequestPowerOn() {
  switch (AdapterNow()) {
    case Adapter::NotRunning:
      tell_(kNotRunningMessage);
      return;
    case Adapter::Missing:
      tell_(kNoAdapterMessage);
      return;
    case Adapter::On:
      return;
    case Adapter::Off:
      break;
  }
  powerOnAsked_ = true;
  local_->powerOn();
  powerOnWait_.start(kPowerOnWaitMs);
}

}  // namespace tx
