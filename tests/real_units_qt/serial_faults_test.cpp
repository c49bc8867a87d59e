// Faults on a real transport: units on pseudo-terminals that go away during a measurement
// and come back, a line with garbage and frames cut short, and a unit that never answers.
#include <gtest/gtest.h>

#include <algorithm>

#include "link/PluginEvents.h"
#include "real_units_qt/serial_fixture.h"

namespace tx::testing {
namespace {

constexpr const char* kPen1 = "VORN-2220-10001";
constexpr const char* kPen2 = "VORN-2220-10002";

class SerialFaultsTest : public SerialTest {
 protected:
  void WatchEvents() {
    Connection().OnConnectionChanged.Add([this](const std::string& text) { events.push_back(text); });
    Connection().OnReceivedData.Add([this](const std::string& text) {
      (text == "timeout" ? timeouts : replies).push_back(engine.time().time());
    });
  }
  bool Saw(const std::string& text) const { return std::find(events.begin(), events.end(), text) != events.end(); }

  std::vector<std::string> events;
  std::vector<double> replies, timeouts;
};

TEST_F(SerialFaultsTest, APortThatClosesDuringAMeasurementDisconnectsAndReconnectsWhenItReturns) {
  StartOnTerminals(std::string(kPen1) + ";" + kPen2);
  ASSERT_TRUE(WaitForConnected(2));
  OpenSensorDisplay();
  WatchEvents();
  ASSERT_TRUE(WaitFor([&] { return Value(1) == "+0.250" && Value(2) == "-0.125"; }));
  Sensor* slot = SlotOf(kPen1);
  ASSERT_NE(slot, nullptr);
  const int socket = slot->btSocket;

  ASSERT_TRUE(ui.Press(std::string(kLive) + "/Footer/MeasureButton"));
  ASSERT_TRUE(server->Unplug(kPen1));
  ASSERT_TRUE(WaitFor([&] { return Saw(plugin_event::Disconnected(kPen1, socket)); }));
  // While the port is gone every reconcile step tries to open it, is refused, and the slot stays free.
  for (int step = 0; step < 2; ++step) {
    EXPECT_EQ(slot->connectStatus(), Sensor::connectionStates::disconnected);
    EXPECT_EQ(slot->btName, "");
    EXPECT_EQ(Connection().ConnectedSensors.size(), 1u);
    ui.Wait(2.1);
  }

  ASSERT_TRUE(server->Replug(kPen1));
  ASSERT_TRUE(WaitForConnected(2));
  ASSERT_NE(SlotOf(kPen1), nullptr);
  EXPECT_EQ(SlotOf(kPen1)->connectStatus(), Sensor::connectionStates::isconnected);
  EXPECT_TRUE(Saw(plugin_event::Connected(SlotOf(kPen1)->btSocket, kPen1)));
  EXPECT_TRUE(WaitFor([&] { return Measure(); }, 20));
}

TEST_F(SerialFaultsTest, GarbageAndFramesCutShortNeitherStopNorBendTheReadings) {
  StartOnTerminals(kPen1);
  ASSERT_TRUE(WaitForConnected(1));
  OpenSensorDisplay();
  WatchEvents();
  const std::string cutShort = "<<0:T10001:15:Ok:Y=+00";
  // Texts that would be plugin events if the bridge let a unit's bytes through as they are.
  const std::string forged = "<<T99999:0:40:disconnected bt:VORN-2220-10001 socket 1:1234:>>";
  for (int i = 0; i < 5; ++i) {
    server->Inject(kPen1, "\x01\xFE\xFFnoise" + cutShort);
    server->Inject(kPen1, forged + "found bt:QK-S9-99999;00:00:00:00:00:09>>");
    ui.Wait(0.2);
  }
  ASSERT_TRUE(Measure());
  ASSERT_EQ(List().measurementsList.size(), 1u);
  EXPECT_FLOAT_EQ(List().measurementsList[0].SampledSensors[0].Values[0].Value, 0.25f);
  EXPECT_EQ(Value(1), "+0.250");
  EXPECT_TRUE(events.empty()) << events.front();
  EXPECT_EQ(Connection().ConnectedSensors.size(), 1u);
  EXPECT_EQ(Connection().availableSensors.find("QK-S9"), std::string::npos);
}

TEST_F(SerialFaultsTest, AUnitThatNeverAnswersTimesOutOneSecondAfterTheLastCommand) {
  StartOnTerminals(kPen1);
  ASSERT_TRUE(WaitForConnected(1));
  OpenSensorDisplay();
  WatchEvents();
  ASSERT_TRUE(WaitFor([&] { return replies.size() >= 3; }));
  server->SetSilent(kPen1, true);
  ASSERT_TRUE(WaitFor([&] { return !timeouts.empty(); }, 3));
  // The last command went out on the frame of the last reply.
  EXPECT_NEAR(timeouts.front() - replies.back(), 1.0, 2.5 * UiDriver::kFrame);
  EXPECT_EQ(timeouts.size(), 1u);
  EXPECT_EQ(Connection().ConnectedSensors.size(), 1u);
}

}  // namespace
}  // namespace tx::testing
