// The Bluetooth bridge on Qt: what Qt's adapter, search, socket and port signals become in
// the plugin's texts. The app without BlueZ or an adapter: bluez_adapter_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/PluginEvents.h"
#include "qt/LinkEvents.h"

namespace tx::testing {
namespace {

using Texts = std::vector<std::string>;

// A link on socket 1 to VORN-2220-10001 that notes what it says.
struct WatchedLink {
  // Declared before the report, whose callback writes into it, so it is made first and destroyed
  // last. The callback holds this, so a WatchedLink has to stay where it was made.
  Texts said;
  LinkReport report{1, "VORN-2220-10001", [this](std::string text) { said.push_back(std::move(text)); }};
};

const std::string kUp = "connected socket 1 bt:VORN-2220-10001";
const std::string kFailed = "connect socket failed 1 bt:VORN-2220-10001";
// Here the device comes before the socket, the other way round than in the two connect texts.
const std::string kDown = "disconnected bt:VORN-2220-10001 socket 1";

// Each case compares the whole list of texts, so a text said twice fails as surely as a missing
// one. Whether an end reads as failed or as disconnected depends on the link having been up
// before.
TEST(LinkEvents, SocketStatesAndErrorsSayUpFailedOrDownOnce) {
  using S = QBluetoothSocket::SocketState;
  using E = QBluetoothSocket::SocketError;
  const struct {
    const char* what;
    std::function<void(LinkReport&)> happen;
    Texts said;
  } cases[] = {
      {"connects", [](LinkReport& l) { qt_events::SocketState(l, S::ConnectingState); qt_events::SocketState(l, S::ConnectedState); }, {kUp}},
      {"refused",
       [](LinkReport& l) {
         qt_events::SocketState(l, S::ConnectingState);
         // The error and the unconnected state after it both mean the end, but only one of them
         // may speak.
         qt_events::SocketError(l, E::HostNotFoundError);
         qt_events::SocketState(l, S::UnconnectedState);
       },
       {kFailed}},
      {"up, then closed",
       [](LinkReport& l) {
         qt_events::SocketState(l, S::ConnectedState);
         // Two states on the way down, one text: whichever of them ends the link, the other has to
         // stay silent.
         qt_events::SocketState(l, S::ClosingState);
         qt_events::SocketState(l, S::UnconnectedState);
       },
       {kUp, kDown}},
      {"up, then lost with an error",
       [](LinkReport& l) {
         qt_events::SocketState(l, S::ConnectedState);
         qt_events::SocketError(l, E::RemoteHostClosedError);
         qt_events::SocketState(l, S::UnconnectedState);
       },
       {kUp, kDown}},
      {"no error is no end", [](LinkReport& l) { qt_events::SocketState(l, S::ConnectedState); qt_events::SocketError(l, E::NoSocketError); }, {kUp}},
      {"ended links stay ended", [](LinkReport& l) { qt_events::SocketState(l, S::UnconnectedState); qt_events::SocketState(l, S::ConnectedState); }, {kFailed}},
  };
  for (const auto& c : cases) {
    // A new link for each case, since an ended one ignores later signals and would silence the
    // next case.
    WatchedLink link;
    c.happen(link.report);
    EXPECT_EQ(link.said, c.said) << c.what;
  }
}

// The cases that need a live link call Up() themselves, as the controller's own states do not
// bring it up. After that an error ends the link once, while NoError and a port's TimeoutError
// leave it up: a quiet port is not a lost one.
TEST(LinkEvents, LowEnergyControllersAndSerialPortsEndTheirLinks) {
  using C = QLowEnergyController;
  using P = QSerialPort;
  const struct {
    const char* what;
    std::function<void(LinkReport&)> happen;
    Texts said;
  } cases[] = {
      // An LE link is up only once its service is ready, never on the controller's own states.
      {"le connected, no service yet", [](LinkReport& l) { qt_events::ControllerState(l, C::ConnectedState); qt_events::ControllerState(l, C::DiscoveredState); }, {}},
      {"le lost before its service", [](LinkReport& l) { qt_events::ControllerState(l, C::ConnectingState); qt_events::ControllerState(l, C::UnconnectedState); }, {kFailed}},
      {"le up, then out of range", [](LinkReport& l) { l.Up(); qt_events::ControllerError(l, C::RemoteHostClosedError); }, {kUp, kDown}},
      {"le no error", [](LinkReport& l) { l.Up(); qt_events::ControllerError(l, C::NoError); }, {kUp}},
      {"port pulled", [](LinkReport& l) { l.Up(); qt_events::PortError(l, P::ResourceError); }, {kUp, kDown}},
      {"port hung up", [](LinkReport& l) { l.Up(); qt_events::PortError(l, P::ReadError); qt_events::PortError(l, P::ReadError); }, {kUp, kDown}},
      {"port write failed", [](LinkReport& l) { l.Up(); qt_events::PortError(l, P::WriteError); }, {kUp, kDown}},
      {"port timeout is no end", [](LinkReport& l) { l.Up(); qt_events::PortError(l, P::TimeoutError); qt_events::PortError(l, P::NoError); }, {kUp}},
  };
  for (const auto& c : cases) {
    WatchedLink link;
    c.happen(link.report);
    EXPECT_EQ(link.said, c.said) << c.what;
  }
}

TEST(LinkEvents, AdapterAndSearchSignalsBecomeThePluginsTexts) {
  EXPECT_EQ(qt_events::HostMode(QBluetoothLocalDevice::HostPoweredOff), "BT state: off");
  // Connectable and discoverable both count as on; the text does not tell them apart.
  EXPECT_EQ(qt_events::HostMode(QBluetoothLocalDevice::HostConnectable), "BT state: on");
  EXPECT_EQ(qt_events::HostMode(QBluetoothLocalDevice::HostDiscoverable), "BT state: on");
  using D = QBluetoothDeviceDiscoveryAgent;
  // A failed search still says that it finished, so whoever waits for its end gets it; a
  // switched-off adapter adds the reason first.
  EXPECT_EQ(qt_events::DiscoveryError(D::PoweredOffError), (Texts{"Error: Bluetooth not enabled", "discovery finished"}));
  EXPECT_EQ(qt_events::DiscoveryError(D::InputOutputError), Texts{"discovery finished"});
  // No error means no text at all, not even that the search finished.
  EXPECT_EQ(qt_events::DiscoveryError(D::NoError), Texts{});

  // A device without a name is dropped, and so is one with a semicolon in its name: the semicolon
  // parts name and address in the found text, so Odd;Name would be split in the wrong place. The
  // address is the same for all, which leaves the name to decide.
  const struct {
    const char* name;
    Texts said;
  } devices[] = {
      {"QK-S7-30001", {"found bt:QK-S7-30001;00:1A:7D:DA:73:01"}},
      {"VORN-2220-10001", {"found bt:VORN-2220-10001;00:1A:7D:DA:73:01"}},
      {"", {}},
      {"Odd;Name", {}},
  };
  for (const auto& d : devices) {
    const QBluetoothDeviceInfo info(QBluetoothAddress(QStringLiteral("00:1A:7D:DA:73:01")), QString::fromUtf8(d.name), 0);
    EXPECT_EQ(qt_events::Discovered(info), d.said) << d.name;
  }
}

}  // namespace
}  // namespace tx::testing
