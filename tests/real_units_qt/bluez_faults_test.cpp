// Faults as BlueZ signals them, with the real main scene on the Qt Bluetooth bridge: a
// unit's link that drops, a unit that goes and comes back, the adapter switched off and on,
// writes that fail, services that never resolve, an adapter that appears after the start.
#include <gtest/gtest.h>

#include "link/PluginEvents.h"
#include "real_units_qt/bluez_fixture.h"

namespace tx::testing {
namespace {

constexpr const char* kPen1 = "VORN-2220-10001";
constexpr const char* kPen1Address = "00:1A:7D:DA:71:01";
// A unit that is back in reach is connected again within this time (a loaded machine
// included); over the serial bridge it takes 0.1 to 1.9 s.
constexpr double kReconnectSeconds = 8;

class BluezFaultsTest : public BluezTest {
 protected:
  std::string State(int box) const { return TextAt(std::string(kLive) + "/SensorStatus/Sensor" + std::to_string(box) + "/State"); }
  std::string Mock(const char* method, const char* address = kPen1Address) {
    return bluez.Call(method, {QString::fromLatin1(address)});
  }
};

struct Loss {
  const char* what;
  std::vector<const char*> gone;  // the mock's methods that take the unit away, in turn
  bool back;                      // the unit must come back into reach
};

TEST_F(BluezFaultsTest, AUnitThatIsLostIsConnectedAgainWithinSecondsOnceItIsBack) {
  StartOnPens();
  const Loss losses[] = {
      {"its link drops", {"DropLink"}, false},
      {"it goes out of reach and BlueZ forgets it", {"DropLink", "UnitGone"}, true},
  };
  for (const Loss& loss : losses) {
    SCOPED_TRACE(loss.what);
    const int socket = SlotOf(kPen1)->btSocket;
    events.clear();
    for (const char* method : loss.gone) ASSERT_EQ(Mock(method), "");
    ASSERT_TRUE(WaitFor([&] { return Saw(plugin_event::Disconnected(kPen1, socket)); }));
    if (loss.back) {
      ui.Wait(3);  // out of reach for a while: nothing to connect to
      EXPECT_EQ(SlotOf(kPen1), nullptr);
      EXPECT_EQ(State(1), "lost");
      EXPECT_EQ(Value(1), "-----");
      ASSERT_EQ(Mock("UnitBack"), "");
    }
    ASSERT_TRUE(WaitFor([&] { return Connection().ConnectedSensors.size() == 2; }, kReconnectSeconds));
    EXPECT_TRUE(WaitFor([&] { return Value(1) == "+0.250"; }, 5)) << Value(1);
    EXPECT_EQ(State(1), "connected");
  }
}

TEST_F(BluezFaultsTest, AUnitThatRefusesWritesIsLetGoWithAMessageAndConnectedAgainOnceItTakesThem) {
  StartOnPens();
  const int socket = SlotOf(kPen1)->btSocket;
  ASSERT_EQ(bluez.Call("RefuseWrites", {QString::fromLatin1(kPen1Address), true}), "");
  ASSERT_TRUE(WaitFor([&] { return Saw(plugin_event::Disconnected(kPen1, socket)); }, 10));
  EXPECT_TRUE(WaitForToast(std::string(kPen1) + " refuses commands"));
  // The second pen kept working all along.
  EXPECT_EQ(Value(2), "-0.125");
  ASSERT_EQ(bluez.Call("RefuseWrites", {QString::fromLatin1(kPen1Address), false}), "");
  ASSERT_TRUE(WaitFor([&] { return Connection().ConnectedSensors.size() == 2; }, kReconnectSeconds));
  EXPECT_TRUE(WaitFor([&] { return Value(1) == "+0.250"; }, 5)) << Value(1);
}

TEST_F(BluezFaultsTest, ServicesThatNeverResolveTimeOutWithAMessageAndAreTriedAgain) {
  StartBluez();
  ASSERT_EQ(bluez.Call("ResolveServices", {QString::fromLatin1(kPen1Address), false}), "");
  StartApp(kPen1);
  WatchEvents();
  const double waitFor = QtBluetoothBridge::kServiceWaitMs / 1000.0 + 5;
  ASSERT_TRUE(WaitFor([&] { return Saw(plugin_event::ConnectFailed(1, kPen1)); }, waitFor));
  EXPECT_TRUE(WaitForToast(std::string(kPen1) + " did not open its serial service"));
  EXPECT_TRUE(Connection().ConnectedSensors.empty());
  ASSERT_EQ(bluez.Call("ResolveServices", {QString::fromLatin1(kPen1Address), true}), "");
  EXPECT_TRUE(WaitFor([&] { return Connection().ConnectedSensors.size() == 1; }, waitFor + kReconnectSeconds));
}

TEST_F(BluezFaultsTest, AClassicUnitWithoutKernelRfcommSaysHowToReachItAndIsNotTriedInVain) {
  if (QtBluetoothBridge::KernelHasRfcommSockets()) GTEST_SKIP() << "this kernel offers Bluetooth serial sockets";
  constexpr const char* kClassic = "VORN-2220-10009";
  StartBluez();
  ASSERT_EQ(bluez.AddClassicUnit("00:1A:7D:DA:79:09", kClassic), "");
  StartApp(kClassic);
  WatchEvents();
  EXPECT_TRUE(WaitForToast(std::string(kClassic) + " is a classic Bluetooth unit"));
  const std::string shown = bluetooth->toast().showing();
  for (const char* way : {"rfcomm bind", "--serial VORN-2220-10009=/dev/rfcomm0"})
    EXPECT_NE(shown.find(way), std::string::npos) << shown;
  ui.Wait(5);
  // Refused at once each time: no link is made, so none fails.
  EXPECT_TRUE(events.empty()) << events.size() << " link events, first " << events.front();
  EXPECT_TRUE(Connection().ConnectedSensors.empty());
}

}  // namespace
}  // namespace tx::testing
