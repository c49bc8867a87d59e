#pragma once
// BlueZ without an adapter: a private system bus (dbus-daemon with a system-type
// configuration in a temporary folder) and on it the bluez5 mock with the app's units
// (tests/real_units_qt/bluez_units.py). A low-energy unit's serial service talks to the
// simulator's firmware on a pseudo-terminal, so the app's real Bluetooth bridge and Qt
// Bluetooth's D-Bus path carry every command and reply; faults arrive as BlueZ's own
// signals. The bus lives as long as the test program (Qt reads its address once), the
// mock as long as one test.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <fstream>
#include <memory>
#include <string>
#include <sys/prctl.h>

#include "real_units_qt/serial_fixture.h"

namespace tx::testing {

// The adapter's and the units' names on the mocked bus.
inline constexpr const char* kAdapter = "hci0";

class MockBluez {
 public:
  // The private bus for this test program; the error says why there is none.
  static bool StartBus(std::string& error) {
    static std::string failure;
    static bool started = [] {
      static QTemporaryDir folder;
      const QString config = folder.filePath("system.conf");
      std::ofstream(config.toStdString()) << R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=)" << folder.filePath("bus").toStdString()
                                          << R"(</listen>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
)";
      // Never destroyed: it ends with the test program.
      static QProcess* const running = new QProcess;
      QProcess& daemon = *running;
      DiesWithTests(daemon);
      daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
      if (!daemon.waitForStarted(10000)) {
        failure = "dbus-daemon did not start (scripts/setup installs it)";
        return false;
      }
      QByteArray address;
      for (QDeadlineTimer deadline(20000); !address.contains('\n') && !deadline.hasExpired();)
        if (daemon.waitForReadyRead(500)) address += daemon.readAllStandardOutput();
      if (!address.contains('\n')) {
        failure = "dbus-daemon printed no address";
        return false;
      }
      qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.trimmed());
      // Qt 6.4 takes BlueZ's version from the program owning org.bluez; the mock has none.
      qputenv("BLUETOOTH_FORCE_DBUS_LE_VERSION", "5.66");
      return true;
    }();
    error = failure;
    return started;
  }

  ~MockBluez() { Stop(); }

  // The mock on the bus, with no adapter yet.
  bool Start(std::string& error) {
    if (!StartBus(error)) return false;
    DiesWithTests(process_);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.start(QStringLiteral(TRAMMELUX_PYTHON),
                   {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"), QStringLiteral("--template"),
                    QStringLiteral(TRAMMELUX_SOURCE_DIR "/tests/real_units_qt/bluez_units.py")});
    if (!process_.waitForStarted(10000)) {
      error = "python3-dbusmock did not start (scripts/setup installs it)";
      return false;
    }
    for (QDeadlineTimer deadline(30000); !deadline.hasExpired(); QThread::msleep(50)) {
      if (Running()) return true;
      if (process_.state() == QProcess::NotRunning) break;
    }
    error = "the BlueZ mock did not appear on the bus";
    return false;
  }

  void Stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(10000)) process_.kill();
    process_.waitForFinished(5000);
    for (QDeadlineTimer deadline(10000); Running() && !deadline.hasExpired();) QThread::msleep(20);
  }

  // org.bluez is on the bus.
  static bool Running() {
    QDBusConnectionInterface* bus = QDBusConnection::systemBus().interface();
    return bus && bus->isServiceRegistered(QStringLiteral("org.bluez")).value();
  }

  // Calls a method of the mock; the text says why it failed, empty when it did not.
  std::string Call(const char* method, const QVariantList& args = {}) {
    QDBusInterface mock(QStringLiteral("org.bluez"), QStringLiteral("/"), QStringLiteral("org.bluez.Mock"),
                        QDBusConnection::systemBus());
    const QDBusMessage reply = mock.callWithArgumentList(QDBus::Block, QString::fromLatin1(method), args);
    return reply.type() == QDBusMessage::ErrorMessage ? (reply.errorName() + ": " + reply.errorMessage()).toStdString()
                                                      : std::string();
  }

  std::string AddAdapter(const char* name = kAdapter) {
    return Call("AddUnitAdapter", {QString::fromLatin1(name), QStringLiteral("test-host")});
  }
  std::string AddLeUnit(const std::string& address, const std::string& name, const std::string& terminal,
                        const LeSerialUuids& uuids = {}) {
    return Call("AddLeUnit", {QString::fromLatin1(kAdapter), Q(address), Q(name), Q(terminal),
                              uuids.service.toString(QUuid::WithoutBraces), uuids.write.toString(QUuid::WithoutBraces),
                              uuids.notify.toString(QUuid::WithoutBraces)});
  }
  std::string AddClassicUnit(const std::string& address, const std::string& name) {
    return Call("AddClassicUnit", {QString::fromLatin1(kAdapter), Q(address), Q(name)});
  }
  std::string SetPowered(bool on) { return Call("SetPowered", {QString::fromLatin1(kAdapter), on}); }

 private:
  static QString Q(const std::string& text) { return QString::fromStdString(text); }

  // A helper ends with the test program, however that ends.
  static void DiesWithTests(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  }

  QProcess process_;
};

// The real main scene on the Qt Bluetooth bridge, against the mock: each unit of the kit is
// a low-energy unit with the serial service, its firmware served on a pseudo-terminal.
class BluezTest : public SerialTest {
 protected:
  void TearDown() override {
    // The app goes first, while BlueZ still answers its goodbyes.
    if (server) server->Stop();
  }

  // The mock with an adapter (unless told otherwise) and the kit's units.
  void StartBluez(SimulatorConfig config = TerminalKit(), bool adapter = true) {
    QtApp();
    std::string error;
    ASSERT_TRUE(bluez.Start(error)) << error;
    server = std::make_unique<PtyDeviceServer>(config, (root / "ports").string());
    ASSERT_TRUE(server->Start(error)) << error;
    if (!adapter) return;
    ASSERT_EQ(bluez.AddAdapter(), "");
    AddUnits(config);
  }

  void AddUnits(const SimulatorConfig& config) {
    const std::vector<PtyDeviceServer::Port> ports = server->ports();
    for (std::size_t i = 0; i < ports.size(); ++i)
      ASSERT_EQ(bluez.AddLeUnit(config.devices[i].settings.address, ports[i].name, ports[i].path), "");
  }

  // Both pens of the kit connected, the sensor display showing their readings, the link
  // events watched from here on.
  void StartOnPens() {
    StartBluez();
    StartApp("VORN-2220-10001;VORN-2220-10002");
    ASSERT_TRUE(WaitForConnected(2));
    OpenSensorDisplay();
    ASSERT_TRUE(WaitFor([&] { return Value(1) == "+0.250" && Value(2) == "-0.125"; }, 10));
    WatchEvents();
  }

  // The app on the Bluetooth bridge with the stored selection, past the unit question.
  void StartApp(const std::string& selection) {
    installPlugin = [this] { bluetooth = &InstallBluetoothPlugin(engine); };
    ui.SetFrameHook(RealTimePacer());
    store.SetString(BluetoothConnection::kSelectedSensorsKey, selection);
    Start(TerminalKit());
    ChooseUnit(true);
  }

  void WatchEvents() {
    Connection().OnConnectionChanged.Add([this](const std::string& text) { events.push_back(text); });
  }
  bool Saw(const std::string& text) const { return std::find(events.begin(), events.end(), text) != events.end(); }

  // Waits until a toast that contains the part is on screen.
  bool WaitForToast(const std::string& part, double seconds = 10) {
    return WaitFor([&] { return bluetooth && bluetooth->toast().showing().find(part) != std::string::npos; }, seconds);
  }

  MockBluez bluez;
  QtPlugin* bluetooth = nullptr;
  std::vector<std::string> events;
};

}  // namespace tx::testing
