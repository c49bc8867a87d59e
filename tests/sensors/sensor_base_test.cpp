// The sensor slot: framing, battery countdown, connecting, connection events.
#include <gtest/gtest.h>

#include "sensor_fixture.h"

namespace tx::testing {
namespace {

using State = Sensor::connectionStates;

// Follows a sensor slot from the frame it writes to the connection events it receives. A slot is
// free until Connect gives it a device name, then stays in connecting until the plugin's event
// text, passed on by the manager, reports success or failure. Commands go out only while
// connected, and every so often carry a battery request. Most tests use the fixture's helpers for
// this path; those that need a halfway state set the slot's fields or raise the manager's event
// themselves.
TEST(SensorFrameTest, LengthFormWithPayloadLengthPlusOne) {
  EXPECT_EQ(Sensor::convertOutput("0", "T12345", "G(YX)"), "<<T12345:0:6:G(YX):1234:>>");
  // The payload has 5 + 1 + 18 = 24 characters, hence 25; an empty payload still counts as 1.
  EXPECT_EQ(Sensor::convertOutput("0", "T12345", "G(YX);G(Battery.Percent)"),
            "<<T12345:0:25:G(YX);G(Battery.Percent):1234:>>");
  EXPECT_EQ(Sensor::convertOutput("0", "T12345", ""), "<<T12345:0:1::1234:>>");
  // Lengths count UTF-16 code units: "é" is one, a character outside the basic plane two.
  EXPECT_EQ(Sensor::convertOutput("0", "T1", "\xC3\xA9"), "<<T1:0:2:\xC3\xA9:1234:>>");
  // Four bytes in UTF-8 but two UTF-16 units, plus one, gives 3. Counting bytes would give 5.
  EXPECT_EQ(Sensor::convertOutput("0", "T1", "\xF0\x9F\x98\x80"), "<<T1:0:3:\xF0\x9F\x98\x80:1234:>>");
}

class SensorSlotTest : public SensorScene {};

// Names without a dash are taken whole, and a name ending in a dash has an empty serial, which the
// reply filter never matches.
TEST_F(SensorSlotTest, SerialIsThePartAfterTheLastDash) {
  const struct {
    const char* name;
    const char* serial;
  } cases[] = {{"VORN-2211-12345", "12345"}, {"QK-S8-20001", "20001"}, {"NoDash", "NoDash"}, {"QK-S8-", ""}, {"", ""}};
  for (const auto& c : cases) {
    pen1->btName = c.name;
    EXPECT_EQ(pen1->getSerialFromName(), c.serial) << c.name;
  }
}

TEST_F(SensorSlotTest, BatteryRequestGoesWithCommandsOneThirtyOneAndSixtyOne) {
  Connect(level1, kLevelA);  // the level sampler sends nothing of its own while inactive
  ASSERT_TRUE(Commands().empty());
  std::vector<int> withBattery;
  // The request rides with the first command and then with every thirtieth after it, so 61
  // commands are just enough to see it three times.
  for (int i = 1; i <= 61; ++i) {
    ASSERT_TRUE(level1->sendCommand("G(YX)", true));
    // Emptying the record on each pass ties every frame to its command number.
    const auto commands = Commands();
    ASSERT_EQ(commands.size(), 1u);
    if (commands[0] == "T11111 G(YX);G(Battery.Percent)") withBattery.push_back(i);
    else EXPECT_EQ(commands[0], "T11111 G(YX)");
  }
  EXPECT_EQ(withBattery, (std::vector<int>{1, 31, 61}));
  EXPECT_EQ(bridge.writes.size(), 0u);
}

TEST_F(SensorSlotTest, CommandToASlotThatIsNotConnectedIsDroppedButCounts) {
  EXPECT_FALSE(level1->sendCommand("G(YX)", true));  // the battery request due now is lost with it
  EXPECT_TRUE(Commands().empty());
  Connect(level1, kLevelA);
  EXPECT_TRUE(level1->sendCommand("G(YX)", false));  // no battery sampling: the countdown stands
  EXPECT_TRUE(level1->sendCommand("G(YX)", true));
  EXPECT_EQ(Commands(), (std::vector<std::string>{"T11111 G(YX)", "T11111 G(YX)"}));
  // The dropped command used up the due request and set the countdown to 30. The one without
  // battery sampling left it there, and the last one took it to 29.
  EXPECT_EQ(level1->batteryCounter, 29);
}

TEST_F(SensorSlotTest, SentFrameAwaitsAReplyForOneSecondOnTheSlotsSocket) {
  // The second slot gets the first pen's name: the receiver in the frame comes from the name, the
  // socket from the slot.
  Connect(pen2, kPenA);
  bridge.writes.clear();
  // Moves the clock on, so the deadline is seen to count from the moment of sending.
  engine.Advance(0.5);
  pen2->sendCommand("G(Y)", false);
  ASSERT_EQ(bridge.writes.size(), 1u);
  EXPECT_EQ(bridge.writes[0].socket, 2);
  EXPECT_EQ(bridge.writes[0].frame, "<<T12345:0:5:G(Y):1234:>>");
  EXPECT_TRUE(link->waitingForMessage);
  EXPECT_DOUBLE_EQ(link->SensorMessageTimeout, engine.time().time() + 1);
}

TEST_F(SensorSlotTest, ConnectTakesTheSlotAndMakesTheFittingSamplerCurrent) {
  int samplerChanges = 0;
  link->OnSensorDataSamplerChanged.Add([&](SensorDataSampler*) { ++samplerChanges; });
  pen1->DataSampler = pens;
  // Called directly because the fixture's helper would go on to report the device connected, and
  // the connecting state could not be seen.
  EXPECT_TRUE(pen1->Connect(kPenA));
  EXPECT_EQ(pen1->btName, kPenA);
  EXPECT_EQ(pen1->connectStatus(), State::connecting);
  EXPECT_EQ(link->SensorDataSampler(), pens);
  EXPECT_EQ(samplerChanges, 1);
  // Busy: taken, or connecting.
  EXPECT_FALSE(pen1->Connect(kPenB));
  EXPECT_EQ(pen1->btName, kPenA);
}

TEST_F(SensorSlotTest, RefusedConnectChangesNothing) {
  bridge.accept = false;
  EXPECT_FALSE(pen1->Connect(kPenA));
  bridge.accept = true;
  // The bridge accepts again here, so this refusal has another cause than the one before.
  EXPECT_FALSE(pen1->Connect("VORN-2220-99999"));  // not among the found devices
  EXPECT_TRUE(pen1->btName.empty());
  EXPECT_EQ(pen1->connectStatus(), State::disconnected);
  EXPECT_EQ(link->SensorDataSampler(), nullptr);
}

// Each row: the slot (socket 1, bound to VORN-2220-12345, connecting) receives one event text.
TEST_F(SensorSlotTest, ConnectionEventsBySocketAndName) {
  const struct {
    const char* text;
    State state;
    bool nameKept;
    bool listed;  // in the manager's connected list
    bool raised;  // OnConnectionChanged
  } cases[] = {
      {"connected socket 1 bt:VORN-2220-12345", State::isconnected, true, true, true},
      {"connected socket 1", State::isconnected, true, true, true},
      {"connected socket 10", State::connecting, true, false, false},   // another socket
      {"connected socket 21", State::connecting, true, false, false},
      {"connect socket failed 1", State::disconnected, false, false, true},  // via "socket failed 1"
      {"connect socket failed 12", State::connecting, true, false, false},
      {"disconnected bt:VORN-2220-12345", State::disconnected, false, false, true},
      {"discovery finished", State::connecting, true, false, false},
      {"found bt:VORN-2220-12345;00:11:22:33:44:55", State::connecting, true, false, false},
  };
  for (const auto& c : cases) {
    // Connect refuses a slot that is taken, so name and state are cleared before each row.
    pen1->btName.clear();
    pen1->connectStatus(State::disconnected);
    link->ConnectedSensors.clear();
    pen1->DataSampler = pens;
    ASSERT_TRUE(pen1->Connect(kPenA));
    int raised = 0;
    const auto handle = pen1->OnConnectionChanged.Add([&](Sensor* s) {
      EXPECT_EQ(s, pen1);
      ++raised;
    });
    link->OnConnectionChanged.Raise(std::string(c.text));
    // The listener refers to a counter that lives for one pass only. Left in place, it would write
    // to a dead variable in the next row.
    pen1->OnConnectionChanged.Remove(handle);
    EXPECT_EQ(pen1->connectStatus(), c.state) << c.text;
    EXPECT_EQ(pen1->btName == kPenA, c.nameKept) << c.text;
    EXPECT_EQ(link->ConnectedSensors.size(), c.listed ? 1u : 0u) << c.text;
    EXPECT_EQ(raised, c.raised ? 1 : 0) << c.text;
  }
}

TEST_F(SensorSlotTest, ConnectionEventsNeedASamplerAndAName) {
  pen1->btName = kPenA;
  // Name and state are set by hand, since going through the helper would also assign the sampler
  // whose absence is tested.
  pen1->connectStatus(State::connecting);
  link->OnConnectionChanged.Raise(std::string("connected socket 1 bt:VORN-2220-12345"));
  EXPECT_EQ(pen1->connectStatus(), State::connecting);  // no sampler yet
  pen1->DataSampler = pens;
  pen1->btName = "V";
  link->OnConnectionChanged.Raise(std::string("connected socket 1 bt:V"));
  EXPECT_EQ(pen1->connectStatus(), State::connecting);  // a name too short to be bound
}

TEST_F(SensorSlotTest, RepeatedConnectedEventListsTheSlotOnce) {
  int connectedEvents = 0;
  pen1->OnSensorConnected.Add([&] { ++connectedEvents; });
  Connect(pen1, kPenA);
  // The helper has already reported this connection once. The slot announces the repeat too, but
  // the manager's list must not grow.
  Reply(std::string("connected socket 1 bt:") + kPenA);
  EXPECT_EQ(connectedEvents, 2);
  EXPECT_EQ(link->ConnectedSensors.size(), 1u);
  Disconnect(pen1);
  EXPECT_TRUE(link->ConnectedSensors.empty());
  EXPECT_FALSE(link->sensorIsConnected(kPenA));
}

TEST_F(SensorSlotTest, DisconnectDropsTheManagersBatteryListenerButKeepsTheSamplers) {
  int managerCalls = 0, samplerCalls = 0;
  link->OnUpdatedConnectedSensorBattery.Add([&] { ++managerCalls; });
  pens->OnUpdatedBatteryValue.Add([&] { ++samplerCalls; });
  Connect(pen1, kPenA);
  pen1->OnUpdatedBattery.Raise();
  EXPECT_EQ(managerCalls, 1);
  EXPECT_EQ(samplerCalls, 1);

  // This only asks for the disconnect: the state waits for the plugin's event, while the manager's
  // battery listener is gone at once.
  pen1->disconnect();
  EXPECT_EQ(pen1->connectStatus(), State::disconnecting);
  pen1->OnUpdatedBattery.Raise();
  EXPECT_EQ(managerCalls, 1);
  EXPECT_EQ(samplerCalls, 2);

  // The slot is free again only after this event; without it the next Connect would be refused.
  Reply(std::string("disconnected bt:") + kPenA);
  Connect(pen1, kPenA);
  pen1->OnUpdatedBattery.Raise();
  EXPECT_EQ(managerCalls, 2);  // added again by the new connect, once
  // One more call for one more raise: reconnecting must not add the sampler's listener a second
  // time.
  EXPECT_EQ(samplerCalls, 3);
}

TEST_F(SensorSlotTest, DisconnectOfAFreeSlotAsksNothing) {
  pen1->disconnect();
  EXPECT_EQ(pen1->connectStatus(), State::disconnected);
}

TEST_F(SensorSlotTest, OnlySlotsOfTheCurrentSamplerListenForReplies) {
  Connect(pen1, kPenA);
  EXPECT_EQ(link->OnReceivedData.ListenerCount(), 2u);  // the two pen slots
  Connect(level1, kLevelA);                             // the level sampler becomes current
  int penReplies = 0;
  pen1->OnReceivedMessage.Add([&] { ++penReplies; });
  // A well-formed reply with the right serial, so only the change of sampler can keep it from the
  // pen slot.
  Reply("<<0:T12345:14:Ok:Y=+001.234:1234:>>");
  EXPECT_EQ(penReplies, 0);
  EXPECT_EQ(link->OnReceivedData.ListenerCount(), 2u);  // the two level slots
}

}  // namespace
}  // namespace tx::testing
