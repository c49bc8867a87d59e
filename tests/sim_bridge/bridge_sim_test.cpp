/*
 * Runs the simulated Bluetooth plugin on a clock that moves when a test advances it, and checks
 * both what a call returns and which texts come back. A return value tells whether a request was
 * accepted, while its outcome arrives later as a text in the bench's inbox, so a test makes its
 * calls, advances the engine and then takes the inbox. Taking also empties the inbox, which lets
 * the next expectation list just the texts since the last one. Device index 0 is VORN-2220-10001,
 * 1 is VORN-2220-10002 and 2 is QK-S7-30001.
 */
#include <gtest/gtest.h>

#include "link/TrammeluxBluetooth.h"
#include "sim_fixture.h"

namespace tx {
namespace {

using testing::SimBench;
using Texts = std::vector<std::string>;

// The checks cut one search into three windows: at 0.2 s just the start has been told, by 2.7 s
// the three devices are in, and by 3.2 s the search has ended. A change to the search timing of
// the bench must keep these borders apart.
TEST(SimulatedSearch, StartedOneFoundPerDeviceFinished) {
  SimBench b;
  EXPECT_TRUE(b.bluetooth().A_startBleDiscovery());
  b.engine.Advance(0.2);
  EXPECT_EQ(b.inbox->Take(), Texts{"discovery started"});
  EXPECT_TRUE(b.bluetooth().discovering());
  b.engine.Advance(2.5);
  EXPECT_EQ(b.inbox->Take(), (Texts{"found bt:VORN-2220-10001;00:1A:7D:DA:71:01", "found bt:VORN-2220-10002;00:1A:7D:DA:71:02",
                                    "found bt:QK-S7-30001;00:1A:7D:DA:73:01"}));
  b.engine.Advance(0.5);
  EXPECT_EQ(b.inbox->Take(), Texts{"discovery finished"});
  EXPECT_FALSE(b.bluetooth().discovering());
  // The kept entries are the "found" texts without their "found bt:" prefix, in the order of
  // discovery, and they outlive the search.
  EXPECT_EQ(b.bluetooth().A_getFoundDevices(),
            (Texts{"VORN-2220-10001;00:1A:7D:DA:71:01", "VORN-2220-10002;00:1A:7D:DA:71:02", "QK-S7-30001;00:1A:7D:DA:73:01"}));
}

TEST(SimulatedSearch, FoundListServesTheFacadesAddressLookup) {
  SimBench b;
  b.bluetooth().A_startBleDiscovery();
  b.engine.Advance(3.5);
  // The static calls below go through the facade, not through the bench's bridge object, so a
  // failed binding ends the test here.
  ASSERT_TRUE(TrammeluxBluetooth::createBTInstance("BluetoothConnection", "rxHandler"));
  const std::string list = TrammeluxBluetooth::getFoundDevices();
  // The list joins name and address in each entry. Looking up the second and the last device shows
  // that the lookup does not simply return the first address it meets.
  EXPECT_EQ(TrammeluxBluetooth::LookUpAddress(list, "VORN-2220-10002"), "00:1A:7D:DA:71:02");
  EXPECT_EQ(TrammeluxBluetooth::LookUpAddress(list, "QK-S7-30001"), "00:1A:7D:DA:73:01");
}

// A search of the classic kind runs its full course and reports its start and end, but no device
// of the kit answers it. The second half cancels a search after 0.1 s, before the first device
// would be heard.
TEST(SimulatedSearch, ClassicSearchFindsNoSensorAndCancelEndsASearch) {
  SimBench b;
  b.bluetooth().A_startDiscovery();
  b.engine.Advance(3.5);
  EXPECT_EQ(b.inbox->Take(), (Texts{"discovery started", "discovery finished"}));
  b.bluetooth().A_startBleDiscovery();
  b.engine.Advance(0.1);
  EXPECT_TRUE(b.bluetooth().A_cancelDiscovery());
  // This is longer than a whole search, so a cancelled search that still ran on would add found
  // texts or a second "discovery finished" to the expectation below.
  b.engine.Advance(3.5);
  EXPECT_EQ(b.inbox->Take(), (Texts{"discovery started", "discovery finished"}));  // nobody heard yet
  EXPECT_TRUE(b.bluetooth().A_cancelDiscovery());  // nothing to cancel
  b.engine.Advance(0.1);
  EXPECT_TRUE(b.inbox->Take().empty());
}

// The first search fills the list with all three devices, then device 0 is linked and the filter
// set. In the second search QK-S7-30001 fails the filter and VORN-2220-10001 is linked, which
// leaves VORN-2220-10002 as the one device reported.
TEST(SimulatedSearch, UnitFilterAndLinkedDevicesAreNotReported) {
  SimBench b;
  b.bluetooth().A_startBleDiscovery();
  b.engine.Advance(3.5);
  // Link also leaves the inbox empty: the texts of the first search are not taken in this test,
  // yet the expectation after the second search does not contain them.
  b.Link(0, 1);
  b.bluetooth().A_SetUnitFilter("VORN;XYZ");
  // The filter is given as one string and split at the semicolons. A unit that matches no device,
  // such as XYZ, is kept like the others.
  EXPECT_EQ(b.bluetooth().A_GetUnitFilter(), (Texts{"VORN", "XYZ"}));
  b.bluetooth().A_startBleDiscovery();
  b.engine.Advance(3.5);
  EXPECT_EQ(b.inbox->Take(),
            (Texts{"discovery started", "found bt:VORN-2220-10002;00:1A:7D:DA:71:02", "discovery finished"}));
  // The linked device stays in the list, so it can still be disconnected by name.
  EXPECT_EQ(b.bluetooth().A_getFoundDevices().size(), 2u);
}

// Follows one link from request to end. The device and the socket are both reserved as soon as the
// first request is accepted, before the link is up, which is why the second and third requests are
// refused although no time has passed.
TEST(SimulatedConnections, EventTextsNameTheSocketAndTheDevice) {
  SimBench b;
  EXPECT_TRUE(b.bluetooth().A_connectDevice("00:1A:7D:DA:71:01", 1));
  EXPECT_FALSE(b.bluetooth().A_connectDevice("00:1A:7D:DA:71:01", 2));  // already linking
  EXPECT_FALSE(b.bluetooth().A_connectDevice("00:1A:7D:DA:71:02", 1));  // socket taken
  EXPECT_FALSE(b.bluetooth().A_connectDevice("00:00:00:00:00:00", 3));  // nobody there
  b.engine.Advance(1.0);
  // The three refused requests leave no text at all, so a caller learns of them by the return
  // value alone.
  EXPECT_EQ(b.inbox->Take(), Texts{"connected socket 1 bt:VORN-2220-10001"});
  EXPECT_TRUE(b.bluetooth().A_checkIfConnected("00:1A:7D:DA:71:01"));
  // A disconnect must name the address together with the socket that carries it. With the wrong
  // socket it is refused and the link stays up, so the correct call after it still succeeds.
  EXPECT_FALSE(b.bluetooth().A_disconnectDevice("00:1A:7D:DA:71:01", 2));  // wrong socket
  EXPECT_TRUE(b.bluetooth().A_disconnectDevice("00:1A:7D:DA:71:01", 1));
  b.engine.Advance(0.5);
  EXPECT_EQ(b.inbox->Take(), Texts{"disconnected bt:VORN-2220-10001 socket 1"});
  EXPECT_FALSE(b.bluetooth().IsConnected("VORN-2220-10001"));
}

TEST(SimulatedConnections, ARefusingDeviceFails) {
  SimulatorConfig c = SimBench::Quick();
  // Index 2 is the device at 00:1A:7D:DA:73:01, the one the test connects to.
  c.devices[2].refusesConnection = true;
  SimBench b(c);
  // The request itself is accepted, since the refusal is known only when the attempt has run. A
  // caller must therefore wait for the text and not take true for a link.
  EXPECT_TRUE(b.bluetooth().A_connectDevice("00:1A:7D:DA:73:01", 7));
  b.engine.Advance(1.0);
  EXPECT_EQ(b.inbox->Take(), Texts{"connect socket failed 7 bt:QK-S7-30001"});
  EXPECT_TRUE(b.bluetooth().A_connectDevice("00:1A:7D:DA:71:01", 7));  // the socket is free again
}

TEST(SimulatedFrames, OnlyTheAddressedDeviceAnswersAWellFormedFrame) {
  SimBench b;
  b.Link(0, 1);
  b.Link(1, 2);
  // A frame reads receiver, sender, length, payload and checksum field between "<<" and ">>". The
  // length counts the payload and the colon after it: "G(YX)" has 5 characters, so 6 is right and
  // 7 or 11 gets no answer. The reply swaps receiver and sender and puts "Ok:" before the payload,
  // which makes "Ok:G(YX)" 8 characters and its length 9.
  struct Case {
    const char* frame;
    int socket;
    const char* reply;  // empty: no reply
  } cases[] = {
      {"<<T10001:0:6:G(YX):1234:>>", 1, "<<0:T10001:9:Ok:G(YX):1234:>>"},
      {"<<T10002:0:5:G(Y):1234:>>", 2, "<<0:T10002:8:Ok:G(Y):1234:>>"},
      {"<<T10002:0:5:G(Y):1234:>>", 1, ""},     // socket 1 carries the other pen
      {"<<T10001:0:7:G(YX):1234:>>", 1, ""},    // wrong length
      {"<<T10001:0:11:G(YX):1234:>>", 1, ""},   // the fixed length field of the laser kit
      {"<<T10001:5:6:G(YX):1234:>>", 1, ""},    // not from the app
      {"<<T10001:0:6:G(YX):1234:>", 1, ""},     // cut short
      {"T10001:0:6:G(YX):1234:>>", 1, ""},
      {"<<T10001:0:6:G(YX):1234:>>", 3, ""},    // nothing on socket 3
      {"", 1, ""},
      {"<<:::1234:>>", 1, ""},
  };
  for (const auto& c : cases) {
    // "sent" says only that the socket carries a link. Malformed and empty frames are reported as
    // sent too; the missing reply is the sole sign that a device ignored them.
    EXPECT_EQ(b.bluetooth().A_sendCommand(c.frame, c.socket), c.socket == 3 ? "not connected" : "sent");
    // Longer than the reply delay, so each reply falls into the case that caused it.
    b.engine.Advance(0.1);
    // An empty reply string starts with its terminating zero, so the test on its first character
    // turns it into an expectation of no texts instead of one empty text.
    EXPECT_EQ(b.inbox->Take(), *c.reply ? Texts{c.reply} : Texts{}) << c.frame;
  }
  // Every call is recorded as a write, including the one on socket 3 that returned "not
  // connected". Setting up the links adds none.
  EXPECT_EQ(b.bluetooth().writes().size(), std::size(cases));
}

TEST(SimulatedFrames, RepliesComeAfterTheDelayInOrderAndOnTheEngineClock) {
  SimBench b;
  b.Link(0, 1);
  // The unscaled time is read before sending, as answeredAt is compared with it further down.
  const double sent = b.engine.time().unscaledTime();
  b.bluetooth().A_sendCommand("<<T10001:0:2:a:1234:>>", 1);
  b.bluetooth().A_sendCommand("<<T10001:0:2:b:1234:>>", 1);
  // Steps of 5 ms let the clock stop close to the reply. After 25 ms nothing may have arrived,
  // after 50 ms both replies must be there, in the order of sending.
  b.engine.Advance(0.025, 0.005);
  EXPECT_TRUE(b.inbox->Take().empty());
  b.engine.Advance(0.025, 0.005);
  EXPECT_EQ(b.inbox->Take(), (Texts{"<<0:T10001:5:Ok:a:1234:>>", "<<0:T10001:5:Ok:b:1234:>>"}));
  ASSERT_EQ(b.device(0).answeredAt.size(), 2u);
  // The tolerance is one step of 5 ms and a little more, because an answer can be noticed only
  // when the engine steps.
  EXPECT_NEAR(b.device(0).answeredAt[0] - sent, 0.030, 0.006);
}

// A long run keeps nothing of the traffic unless a test records it.
TEST(SimulatedFrames, TrafficIsKeptOnlyWhileRecording) {
  SimBench b;
  b.Link(0, 1);
  b.bluetooth().RecordTraffic(false);
  // The counts are read after recording is off, so whatever setting up the link recorded is part
  // of the baseline.
  const std::size_t writes = b.bluetooth().writes().size();
  const std::size_t posted = b.bluetooth().posted().size();
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(b.bluetooth().A_sendCommand("<<T10001:0:6:G(YX):1234:>>", 1), "sent");
    // Each round outlasts the reply delay, so the last of the 100 replies is in before the inbox
    // is taken.
    b.engine.Advance(0.05);
  }
  EXPECT_EQ(b.inbox->Take().size(), 100u);  // the replies still come
  EXPECT_EQ(b.bluetooth().writes().size(), writes);
  EXPECT_EQ(b.bluetooth().posted().size(), posted);
  b.bluetooth().RecordTraffic(true);
  EXPECT_EQ(b.bluetooth().A_sendCommand("<<T10001:0:6:G(YX):1234:>>", 1), "sent");
  b.engine.Advance(0.05);
  EXPECT_EQ(b.bluetooth().writes().size(), writes + 1);
  // One frame gives one write and one posted text, its reply. The frames sent while recording was
  // off are not added afterwards.
  EXPECT_EQ(b.bluetooth().posted().size(), posted + 1);
}

TEST(SimulatedFrames, SeededDelaysRepeatAndStayInTheirRange) {
  // Builds a new bench for each call, so that the random sequence starts from the seed and not
  // from where an earlier run left it.
  auto delays = [](std::uint32_t seed) {
    SimulatorConfig c;
    c.seed = seed;
    c.devices.resize(3);  // default range 20-40 ms
    SimBench b(c);
    b.Link(0, 1);
    std::vector<double> out;
    for (int i = 0; i < 20; ++i) {
      const double sent = b.engine.time().unscaledTime();
      b.bluetooth().A_sendCommand("<<T10001:0:2:x:1234:>>", 1);
      // 100 ms exceeds the longest delay of 40 ms, so the last entry of answeredAt belongs to the
      // frame just sent. The 1 ms step sets how finely the delay is measured.
      b.engine.Advance(0.1, 0.001);
      out.push_back(b.device(0).answeredAt.back() - sent);
    }
    return out;
  };
  const auto first = delays(7), again = delays(7), other = delays(8);
  // Exact comparison of doubles is right here: equal seeds must give the same steps, not just
  // similar delays.
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  for (double d : first) {
    // The margin is slightly more than one 1 ms step, since a delay is seen only at a step: one of
    // 20.4 ms, for example, can be measured as 21 ms.
    EXPECT_GE(d, 0.020 - 0.0011);
    EXPECT_LE(d, 0.040 + 0.0011);
  }
}

TEST(SimulatedFrames, ADisconnectDropsTheReplyInFlight) {
  SimBench b;
  b.Link(0, 1);
  b.bluetooth().A_sendCommand("<<T10001:0:2:a:1234:>>", 1);
  // The link breaks before the engine has moved, so the reply is still under way. It must not be
  // delivered after the "disconnected" text.
  b.bluetooth().DisconnectSuddenly("VORN-2220-10001");
  b.engine.Advance(0.2);
  EXPECT_EQ(b.inbox->Take(), Texts{"disconnected bt:VORN-2220-10001 socket 1"});
}

TEST(SimulatedFaults, LostAndDamagedReplies) {
  SimBench b;
  b.Link(0, 1);
  // Both faults wait for the same device, and the loss is used up first: "a" is lost, "b" damaged
  // and "c" intact. A lost reply does not count as a garbled one.
  b.bluetooth().LoseNextReplies("VORN-2220-10001", 1);
  b.bluetooth().GarbleNextReplies("VORN-2220-10001", 1);
  for (const char* payload : {"a", "b", "c"}) {
    b.bluetooth().A_sendCommand(std::string("<<T10001:0:2:") + payload + ":1234:>>", 1);
    b.engine.Advance(0.1);
  }
  const Texts texts = b.inbox->Take();
  ASSERT_EQ(texts.size(), 2u);  // "a" lost
  EXPECT_NE(texts[0], "<<0:T10001:5:Ok:b:1234:>>");
  EXPECT_EQ(texts[1], "<<0:T10001:5:Ok:c:1234:>>");
  // A damaged reply is a cut-off copy with a few stray bytes after it.
  const std::string intact = "<<0:T10001:5:Ok:b:1234:>>";
  // Measures how far the damaged reply agrees with the intact one. If it were cut after 10
  // characters and got 3 stray bytes, common would be 10 and the rest 3. A stray byte that happens
  // to match only lengthens the common part, so the upper limit of 8 still holds.
  std::size_t common = 0;
  while (common < texts[0].size() && common < intact.size() && texts[0][common] == intact[common]) ++common;
  EXPECT_GE(common, 1u);
  EXPECT_LE(texts[0].size() - common, 8u);
}

TEST(SimulatedFaults, SilentDeviceAndFaultRates) {
  SimulatorConfig c = SimBench::Quick();
  // A rate of 1 loses every reply of device 0, without a count that runs out.
  c.devices[0].lossRate = 1.0;
  SimBench b(c);
  b.Link(0, 1);
  b.Link(1, 2);
  b.bluetooth().A_sendCommand("<<T10001:0:2:a:1234:>>", 1);
  b.bluetooth().A_sendCommand("<<T10002:0:6:quiet:1234:>>", 2);
  b.engine.Advance(0.2);
  EXPECT_TRUE(b.inbox->Take().empty());
  // The payload "quiet" brings no reply from device 1, yet the device has handled the frame.
  // Silence in the inbox therefore does not prove that a frame never arrived.
  EXPECT_EQ(b.device(1).answeredAt.size(), 1u);
}

// A late reply comes after the app's time-out, and the replies after it keep their order.
TEST(SimulatedFaults, LateRepliesComeAfterASecondInOrder) {
  SimulatorConfig c = SimBench::Quick();
  c.devices[0].lateRate = 1.0;
  SimBench b(c);
  b.Link(0, 1);
  b.bluetooth().A_sendCommand("<<T10001:0:2:a:1234:>>", 1);
  // The second frame goes out while the first reply is still due. Even though both are late, the
  // reply to "b" must not overtake the one to "a".
  b.engine.Advance(1.1);
  EXPECT_TRUE(b.inbox->Take().empty());
  b.bluetooth().A_sendCommand("<<T10001:0:2:b:1234:>>", 1);
  b.engine.Advance(3.5);
  EXPECT_EQ(b.inbox->Take(), (Texts{"<<0:T10001:5:Ok:a:1234:>>", "<<0:T10001:5:Ok:b:1234:>>"}));
}

TEST(SimulatedFaults, BluetoothOffDropsLinksAndSearchesOnComesBack) {
  SimBench b;
  b.Link(0, 1);
  b.bluetooth().A_startBleDiscovery();
  b.engine.Advance(0.1);
  // Drops "discovery started", so that the next expectation holds only what switching off causes:
  // the state first, then the lost link, then the end of the search.
  b.inbox->Take();
  b.bluetooth().SetBluetoothEnabled(false);
  b.engine.Advance(0.1);
  EXPECT_EQ(b.inbox->Take(),
            (Texts{"BT state: off", "disconnected bt:VORN-2220-10001 socket 1", "discovery finished"}));
  EXPECT_FALSE(b.bluetooth().A_startBleDiscovery());
  EXPECT_FALSE(b.bluetooth().A_connectDevice("00:1A:7D:DA:71:02", 2));
  EXPECT_EQ(b.bluetooth().A_sendCommand("<<T10001:0:2:a:1234:>>", 1), "not connected");
  b.engine.Advance(3.5);
  // The single text comes from the refused search. The refused connection and the unsent frame
  // report through their return values, and the interrupted search does not resume.
  EXPECT_EQ(b.inbox->Take(), Texts{"Error: Bluetooth not enabled"});
  b.bluetooth().SetBluetoothEnabled(true);
  b.engine.Advance(0.1);
  // Switching on restores neither the link nor the search; the app has to ask for both again.
  EXPECT_EQ(b.inbox->Take(), Texts{"BT state: on"});
}

TEST(SimulatedFaults, TheUserSwitchesBluetoothOnWhenAsked) {
  SimulatorConfig c = SimBench::Quick();
  c.bluetoothOn = false;
  SimBench b(c);
  TrammeluxBluetooth::requestBluetooth();  // through the recorded toast utility
  EXPECT_EQ(b.plugin->toast().bluetoothRequests, 1);
  // The simulated user takes about a second: still off after 0.9 s, on after 1.1 s.
  b.engine.Advance(0.9);
  EXPECT_FALSE(b.bluetooth().bluetoothEnabled());
  b.engine.Advance(0.2);
  EXPECT_EQ(b.inbox->Take(), (Texts{"BT state: on", "Bluetooth enabled"}));
}

TEST(SimulatedFaults, NoAdapter) {
  SimulatorConfig c = SimBench::Quick();
  c.adapterPresent = false;
  SimBench b(c);
  EXPECT_FALSE(b.bluetooth().A_startBleDiscovery());
  b.engine.Advance(0.1);
  EXPECT_EQ(b.inbox->Take(), Texts{"Error: Bluetooth adapter not available"});
}

TEST(SimulatedFaults, ScheduledFromTheConfiguration) {
  using K = SimulatedFault::Kind;
  SimulatorConfig c = SimBench::Quick();
  // A fault lists its time, kind, device and count. The Bluetooth switches concern no single
  // device and leave the name empty.
  c.faults = {{2.0, K::Disconnect, "VORN-2220-10001", 1}, {3.0, K::BluetoothOff, "", 1}, {4.0, K::BluetoothOn, "", 1}};
  SimBench b(c);
  b.Link(0, 1);  // up to t = 1
  // Each advance stops 50 ms past the next fault, at 2.05, 3.05 and 4.05 s, so that each window
  // holds exactly one of them.
  b.engine.Advance(1.05);
  EXPECT_EQ(b.inbox->Take(), Texts{"disconnected bt:VORN-2220-10001 socket 1"});
  b.engine.Advance(1.0);
  EXPECT_EQ(b.inbox->Take(), Texts{"BT state: off"});
  b.engine.Advance(1.0);
  EXPECT_EQ(b.inbox->Take(), Texts{"BT state: on"});
}

// The inner scope is the point of the test: leaving it destroys the engine, and the static facade
// must then hold no instance and refuse to make a new one.
TEST(SimulatedPluginInstall, RegistersServicesAndDetachesWithTheEngine) {
  {
    Engine engine;
    SimulatedPlugin& plugin = InstallSimulatedPlugin(engine);
    EXPECT_EQ(engine.services().Get<BluetoothBridge>(), &plugin.bluetooth());
    EXPECT_EQ(engine.services().Get<PermissionService>(), &plugin.permissions());
    EXPECT_NE(engine.services().Get<ToastMessage>(), nullptr);
    EXPECT_NE(engine.services().Get<ShareContent>(), nullptr);
    EXPECT_TRUE(TrammeluxBluetooth::createBTInstance("X", "rxHandler"));
    EXPECT_NE(plugin.bluetooth().Device("VORN-2220-10001"), nullptr);
    EXPECT_NE(plugin.bluetooth().Device("QK-S8-20001"), nullptr);
  }
  EXPECT_EQ(TrammeluxBluetooth::ajo(), nullptr);
  EXPECT_FALSE(TrammeluxBluetooth::createBTInstance("X", "rxHandler"));
}

}  // namespace
}  // namespace tx
