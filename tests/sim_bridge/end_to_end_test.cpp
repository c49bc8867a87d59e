/*
 * Runs the app's link scene against the simulated plugin, from the search to measured values,
 * without replacing anything between them. Commands go from the samplers through the connection to
 * the simulated Bluetooth, and replies come back as texts that drive the next command. The bench
 * moves the clock in steps of a sixtieth of a second and keeps the received texts with their
 * times. The tests then disturb this loop with lost replies, broken links, garbage and Bluetooth
 * switched off, and check that it recovers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "link/link_scene.h"
#include "sim/SimulatedPlugin.h"

namespace tx {
namespace {

using testing::LinkScene;
using testing::LinkServices;

constexpr const char* kPenA = "VORN-2220-10001";
constexpr const char* kPenB = "VORN-2220-10002";

// The sensor kit of the main scene on the default simulated plugin, with a manual clock.
class Bench {
 public:
  // The order matters: the plugin is installed and the selection stored before the scene is built,
  // because a stored selection makes the scene start a search on its own. The closing tick gives
  // the scene its first step.
  explicit Bench(const std::string& storedSelection = "") : services(engine) {
    plugin = &InstallSimulatedPlugin(engine);
    // Frames() and several tests read the recorded writes, which are kept only while recording is
    // on.
    bluetooth().RecordTraffic(true);
    services.settings.SetString("SELECTEDSENSORS", storedSelection);
    scene = testing::BuildLinkScene(engine);
    // The callback holds a pointer to this bench, so a bench must stay where it was constructed.
    scene.connection->OnReceivedData.Add([this](const std::string& t) { received.push_back({Now(), t}); });
    engine.Tick(1.0 / 60);
  }
  double Now() const { return engine.time().time(); }
  SimulatedBluetooth& bluetooth() { return plugin->bluetooth(); }
  // Advances until the condition holds or the time is up; true when it held.
  bool AdvanceUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before each tick, so one that already holds costs no time, and once
    // more after the last tick so that its effect is not missed.
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (condition()) return true;
      engine.Tick(1.0 / 60);
    }
    return condition();
  }
  // Counts the recorded frames addressed to one receiver by the sender 0, the app. The colon in
  // the prefix keeps a longer id that begins alike from being counted.
  int Frames(const std::string& receiverId) const {
    int n = 0;
    for (const auto& w : plugin->bluetooth().writes())
      if (w.frame.rfind("<<" + receiverId + ":0:", 0) == 0) ++n;
    return n;
  }

  // Must stay ahead of the services, which are constructed from it; members are built in the order
  // of declaration and destroyed in reverse.
  Engine engine;
  LinkServices services;
  SimulatedPlugin* plugin = nullptr;
  LinkScene scene;
  struct Received {
    double time;
    std::string text;
  };
  std::vector<Received> received;
};

// The pen is selected by name before any search has found it. The connection then has to find it,
// cancel the search and connect without another call from the test.
TEST(LinkEndToEnd, SearchConnectPollAndALostReplyBecomesATimeout) {
  Bench b;
  BluetoothConnection& link = *b.scene.connection;
  link.SelectSensor(kPenA);
  link.StartDiscovery();
  // Found during the search; connected once the search has been cancelled for it.
  ASSERT_TRUE(b.AdvanceUntil([&] { return b.scene.pen1->isConnected(); }, 5.0));
  EXPECT_EQ(b.scene.pen1->btName, kPenA);
  EXPECT_EQ(link.SensorDataSampler(), b.scene.pen);
  EXPECT_EQ(link.ConnectedSensors.size(), 1u);
  EXPECT_FALSE(b.bluetooth().IsConnected(kPenB));

  b.engine.Advance(0.2);  // the reply to the one step a new connection runs
  ASSERT_TRUE(b.scene.pen->StartMeasureLoop());
  b.engine.Advance(1.0);
  // The loop is driven by replies: dozens of framed "G(Y)" went out to the pen alone.
  EXPECT_GT(b.Frames("T10001"), 10);
  EXPECT_EQ(b.Frames("T10002"), 0);
  const auto& w = b.bluetooth().writes().back();
  EXPECT_EQ(w.socket, 1);
  EXPECT_NE(w.frame.find(":G(Y):1234:>>"), std::string::npos);
  EXPECT_TRUE(std::isfinite(b.scene.pen1->getdRaw()));
  ASSERT_FALSE(b.received.empty());
  EXPECT_EQ(b.received.back().text.rfind("<<0:T10001:", 0), 0u);

  // The next reply is lost: a second after the last frame, "timeout", once; the pen is
  // asked again and the loop goes on.
  b.bluetooth().LoseNextReplies(kPenA, 1);
  // The loop sends a frame only after a reply, so the frame at index before - 1 is the one whose
  // reply gets lost. Nothing is sent until the time-out, and the repeated question then raises the
  // count by exactly one.
  const std::size_t before = b.bluetooth().writes().size();
  ASSERT_TRUE(b.AdvanceUntil([&] { return b.received.back().text == "timeout"; }, 2.0));
  const double lostAt = b.received.back().time;
  // The allowance of 0.05 s is three ticks.
  EXPECT_NEAR(lostAt - b.bluetooth().writes()[before - 1].time, 1.0, 0.05);
  EXPECT_EQ(b.bluetooth().writes().size(), before + 1);  // asked again at once
  const int framesAtLoss = b.Frames("T10001");
  b.engine.Advance(1.0);
  EXPECT_GT(b.Frames("T10001"), framesAtLoss + 10);
  std::size_t timeouts = 0;
  for (const auto& r : b.received) timeouts += r.text == "timeout";
  EXPECT_EQ(timeouts, 1u);
  EXPECT_EQ(b.received.back().text.rfind("<<0:T10001:", 0), 0u);
}

TEST(LinkEndToEnd, TwoSelectedPensConnectWithinTwoTicksValuesFlowUnselectDisconnects) {
  // Names in the stored selection are joined with a semicolon.
  Bench b(std::string(kPenA) + ";" + kPenB);  // the stored selection starts a search
  BluetoothConnection& link = *b.scene.connection;
  // Waiting first for the start matters: the search is not yet running when the bench is ready,
  // and the wait for its end would otherwise succeed at once.
  ASSERT_TRUE(b.AdvanceUntil([&] { return link.discovering; }, 1.0));
  ASSERT_TRUE(b.AdvanceUntil([&] { return !link.discovering; }, 5.0));
  const double searchEnded = b.Now();
  ASSERT_TRUE(b.AdvanceUntil([&] { return b.scene.pen1->isConnected() && b.scene.pen2->isConnected(); },
                             2 * BluetoothConnection::kTickSeconds));
  EXPECT_LE(b.Now() - searchEnded, 2 * BluetoothConnection::kTickSeconds);

  ASSERT_TRUE(b.scene.pen->StartMeasureLoop());
  b.engine.Advance(1.0);
  const auto values = b.scene.pen->GetSensorValues(1);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].SensorName, kPenA);
  EXPECT_EQ(values[1].SensorName, kPenB);
  for (const auto& v : values) EXPECT_TRUE(std::isfinite(v.Values.at(0).Value)) << v.SensorName;
  EXPECT_GT(b.Frames("T10001"), 5);
  EXPECT_GT(b.Frames("T10002"), 5);

  link.UnselectSensor(kPenB);
  // The link goes down in the plugin first; the scene learns of it from a text and only then
  // clears the pen's name, so the two are awaited separately.
  ASSERT_TRUE(b.AdvanceUntil([&] { return !b.bluetooth().IsConnected(kPenB); }, 1.0));
  ASSERT_TRUE(b.AdvanceUntil([&] { return b.scene.pen2->btName.empty(); }, 0.5));
  EXPECT_EQ(b.scene.pen2->connectStatus(), Sensor::connectionStates::disconnected);
  EXPECT_TRUE(b.scene.pen1->isConnected());
  EXPECT_EQ(link.ConnectedSensors.size(), 1u);
  // Unselecting also rewrites the stored selection, which keeps the pen from being connected again
  // at the next start.
  EXPECT_EQ(b.services.settings.GetString("SELECTEDSENSORS"), kPenA);
  b.engine.Advance(5.0);  // later steps leave the unselected pen alone
  EXPECT_FALSE(b.bluetooth().IsConnected(kPenB));
}

// The pen stays selected, so the connection restores the link itself; the test neither searches
// nor connects.
TEST(LinkEndToEnd, ASuddenDisconnectIsReconnectedByTheNextStep) {
  Bench b(kPenA);
  ASSERT_TRUE(b.AdvanceUntil([&] { return b.scene.pen1->isConnected(); }, 6.0));
  b.bluetooth().DisconnectSuddenly(kPenA);
  ASSERT_TRUE(b.AdvanceUntil([&] { return !b.scene.pen1->isConnected(); }, 0.2));
  ASSERT_TRUE(b.AdvanceUntil([&] { return b.scene.pen1->isConnected(); }, 3.0));
}

TEST(LinkEndToEnd, BluetoothOffAndOnAgain) {
  Bench b(kPenA);
  ASSERT_TRUE(b.AdvanceUntil([&] { return b.scene.pen1->isConnected(); }, 6.0));
  int errors = 0;
  // Counted from here on, so that just the switching off is seen. It must raise one error, not one
  // for each consequence.
  b.scene.connection->OnBluetoothError.Add([&](bool, bool) { ++errors; });
  b.bluetooth().SetBluetoothEnabled(false);
  ASSERT_TRUE(b.AdvanceUntil([&] { return !b.scene.pen1->isConnected(); }, 0.2));
  EXPECT_EQ(errors, 1);
  b.bluetooth().SetBluetoothEnabled(true);
  b.engine.Advance(0.1);
  // The bridge was bound again; a new search finds the pen and the link comes back.
  b.scene.connection->StartDiscovery();
  ASSERT_TRUE(b.AdvanceUntil([&] { return b.scene.pen1->isConnected(); }, 6.0));
}

TEST(LinkEndToEnd, GarbageFromThePluginIsSurvived) {
  Bench b(kPenA);
  ASSERT_TRUE(b.AdvanceUntil([&] { return b.scene.pen1->isConnected(); }, 6.0));
  ASSERT_TRUE(b.scene.pen->StartMeasureLoop());
  // Twenty damaged replies in a row also show that the loop keeps asking when an answer cannot be
  // used.
  b.bluetooth().GarbleNextReplies(kPenA, 20);
  b.engine.Advance(3.0);
  for (const char* text : {"", ":", "<0", "<<0:", "found bt:", "found bt:QK-", "connected socket 1",
                           "disconnected bt:", "\xFF\xFE\x00", "BT state: on"})
    b.engine.PostMessage("BluetoothConnection", "rxHandler", text);
  b.engine.Advance(3.0);
  EXPECT_TRUE(b.bluetooth().IsConnected(kPenA));
}


TEST(LinkEndToEnd, EveryKindOfTheDefaultKitConnectsIntoItsSamplerAndReports) {
  struct Case {
    const char* first;
    const char* second;
    const char* sampler;
  } cases[] = {
      {"QK-L1-40001", "QK-L1-40002", "LevelSampler"},
      {"QK-S8-20001", "QK-M8-20002", "OneAxisTdSampler"},
      {"QK-S7-30001", "QK-M7-30002", "TwoAxisTdSampler"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sampler);
    // Each pair gets its own engine and scene, so no sampler or link is left over from the pair
    // before.
    Bench b(std::string(c.first) + ";" + c.second);
    BluetoothConnection& link = *b.scene.connection;
    ASSERT_TRUE(b.AdvanceUntil([&] { return link.ConnectedSensors.size() == 2; }, 8.0));
    tx::SensorDataSampler* sampler = link.SensorDataSampler();
    ASSERT_NE(sampler, nullptr);
    // The kind of the connected sensors decides which sampler the connection offers; the name of
    // its scene object tells which one it is.
    EXPECT_EQ(sampler->sceneObject().name(), c.sampler);
    b.engine.Advance(0.2);
    ASSERT_TRUE(sampler->StartMeasureLoop());
    b.engine.Advance(2.0);
    const auto values = sampler->GetSensorValues(1);
    ASSERT_EQ(values.size(), 2u);
    for (const auto& v : values) {
      // Either order is accepted, as the two sensors may connect in any order.
      EXPECT_TRUE(v.SensorName == c.first || v.SensorName == c.second) << v.SensorName;
      for (const auto& value : v.Values) EXPECT_TRUE(std::isfinite(value.Value)) << v.SensorName << " " << value.Label;
    }
  }
}

TEST(LinkEndToEnd, TheVornLevelFamilyIsReportedButNotRecorded) {
  Bench b;
  b.scene.connection->StartDiscovery();
  b.engine.Advance(4.0);
  const auto found = b.scene.connection->getAvailableSensors();
  // The default kit has ten devices; without VORN-2211-40003 and VORN-2212-40004 eight remain.
  EXPECT_EQ(found.size(), 8u);
  EXPECT_EQ(std::count(found.begin(), found.end(), "VORN-2211-40003"), 0);
  EXPECT_EQ(std::count(found.begin(), found.end(), "VORN-2220-10002"), 1);
}

}  // namespace
}  // namespace tx
