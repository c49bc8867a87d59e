/*
 * Drives the connection manager's reconcile step, which compares the selected sensors with the
 * found ones and binds, connects or disconnects slots. Each test builds a Kit, sets up the
 * selection directly or through plugin messages, runs a step, and reads the bridge's record and
 * the slots' state. A step makes at most one successful change, so tests with several devices call
 * it repeatedly. A running search holds connects and disconnects back until the message that it
 * has finished.
 */
#include <gtest/gtest.h>

#include "link_fixture.h"
#include "link_scene.h"
#include "platform/Log.h"

namespace tx {
namespace {

using testing::LinkScene;
using testing::LinkServices;
using testing::RecordingBridge;
using Texts = std::vector<std::string>;

constexpr double kFrame = 0.01;

// The buffer holds 17 characters and the closing null. Indexes 0 to 99 give distinct addresses;
// 100 would be cut to the same text as 10.
std::string AddressOf(std::size_t i) {
  char address[18];
  std::snprintf(address, sizeof address, "00:11:22:33:44:%02zu", i);
  return address;
}

// The sensor kit with a recording bridge that knows the given devices.
class Kit {
 public:
  explicit Kit(const Texts& devices) : services(engine) {
    // The position in the list fixes the address, so tests can name the expected one as
    // AddressOf(0), AddressOf(1) and so on.
    for (std::size_t i = 0; i < devices.size(); ++i) bridge.found.push_back(devices[i] + ";" + AddressOf(i));
    scene = testing::BuildLinkScene(engine);
    // This tick starts the components, which is when the samplers register their slots. A step run
    // before it would find no slot to bind.
    engine.Tick(kFrame);
    scene.connection->OnFoundUnit.Add([this] { ++foundUnits; });
    // Throws away what was recorded during start-up, so the first Take in a test shows the test's
    // own calls.
    bridge.Take();
  }

  // Goes through the message queue as the plugin does, and ticks so that the text has been handled
  // on return. Any reconcile step the text sets off has run by then as well.
  void Deliver(const std::string& text) {
    engine.PostMessage("BluetoothConnection", "rxHandler", text);
    engine.Tick(kFrame);
  }
  // Selected and found in the current search, without a reconcile step.
  void Offer(const Texts& names) {
    for (const auto& name : names) {
      scene.connection->SelectedSensors.push_back(name);
      // The found names form one text separated by semicolons, so the separator is added from the
      // second name on.
      if (!scene.connection->availableSensors.empty()) scene.connection->availableSensors += ";";
      scene.connection->availableSensors += name;
    }
  }
  // The slot of the scene bound to the device, by object name; empty when none.
  std::string SlotOf(const std::string& name) const {
    // An entry of the list can be empty, hence the check before the name is read.
    for (const auto& slot : scene.connection->ConnectableSensors)
      if (slot && slot->btName == name) return slot->name();
    return "";
  }

  // Declared first so that it is built before the engine and destroyed after it; the components
  // then have a bridge for their whole life. The services follow the engine because their
  // constructor uses it.
  RecordingBridge bridge;
  Engine engine;
  LinkServices services;
  LinkScene scene;
  int foundUnits = 0;
};

// Four samplers with two slots each make 8. Registering a slot again returns false and leaves the
// list as it was.
TEST(SensorSelection, EverySamplerRegistersItsTwoSlotsOnce) {
  Kit kit({});
  auto& slots = kit.scene.connection->ConnectableSensors;
  ASSERT_EQ(slots.size(), 8u);
  EXPECT_FALSE(kit.scene.connection->RegisterSensor(kit.scene.pen1));
  EXPECT_EQ(slots.size(), 8u);
}

// SM306 contains both S and M and takes the S slot, which is tried first; LM306 has no S and goes
// to the M slot. For two-axis types, LR306 goes to M in the same way.
TEST(SensorSelection, SlotAndSamplerChosenByDeviceType) {
  struct Case {
    const char* name;
    const char* slot;      // empty: no slot takes it
    const char* sampler;   // the current sampler afterwards
  } cases[] = {
      {"VORN-2220-11111", "Pen1", "PenSampler"},
      {"VORN-2230-11112", "Pen1", "PenSampler"},        // P620
      {"QK-S8-22222", "OneAxisS", "OneAxisTdSampler"},
      {"VORN-2213-55555", "OneAxisS", "OneAxisTdSampler"},  // SM306
      {"VORN-2211-66666", "OneAxisM", "OneAxisTdSampler"},  // LM306: "M" only
      {"QK-S7-33333", "TwoAxisS", "TwoAxisTdSampler"},
      {"VORN-2214-44444", "TwoAxisS", "TwoAxisTdSampler"},  // SR306
      {"VORN-2212-77777", "TwoAxisM", "TwoAxisTdSampler"},  // LR306: "R3"
      {"QK-L1-88888", "Level1", "LevelSampler"},
      {"QK-BT-24680", "", ""},      // role "M": only the one-axis "M" slot is tried, the bridge refuses the name
      {"MyPhone", "", ""},          // reads as a TD type, but has no address
      {"VORN-9999-12345", "", ""},  // no kind
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new kit for every row, because a slot bound by one device would be taken for the next.
    Kit kit({c.name});
    kit.Offer({c.name});
    kit.scene.connection->ConnectionManager();
    EXPECT_EQ(kit.SlotOf(c.name), c.slot);
    auto* current = kit.scene.connection->SensorDataSampler();
    EXPECT_EQ(current ? current->sceneObject().name() : "", c.sampler);
    // True when the slot name is not empty. The expected socket is read from the slot itself, so
    // Pen1 gives a connect on socket 1.
    if (*c.slot) {
      EXPECT_EQ(kit.bridge.Take(), Texts{"A_connectDevice(" + AddressOf(0) + "," +
                                         std::to_string(kit.engine.Find(c.slot)->GetComponent<Sensor>()->btSocket) + ")"});
      EXPECT_EQ(kit.engine.Find(c.slot)->GetComponent<Sensor>()->DataSampler.get(), current);
    }
  }
}

TEST(SensorSelection, TdDevicesFillTheSecondSlotOfTheirKind) {
  Kit kit({"VORN-2214-44444", "VORN-2214-44445", "VORN-2214-44446"});
  kit.Offer({"VORN-2214-44444", "VORN-2214-44445", "VORN-2214-44446"});
  // Three steps, as each one binds a single device: the first fills S, the second M, and the third
  // finds both taken and leaves them alone.
  for (int step = 0; step < 3; ++step) kit.scene.connection->ConnectionManager();
  EXPECT_EQ(kit.SlotOf("VORN-2214-44444"), "TwoAxisS");
  EXPECT_EQ(kit.SlotOf("VORN-2214-44445"), "TwoAxisM");
  EXPECT_EQ(kit.SlotOf("VORN-2214-44446"), "");  // no free slot of its kind
}

TEST(SensorSelection, OneChangePerStepTwoPensOverTwoSteps) {
  Kit kit({"VORN-2220-11111", "VORN-2220-22222"});
  kit.Offer({"VORN-2220-11111", "VORN-2220-22222"});
  kit.scene.connection->ConnectionManager();
  EXPECT_EQ(kit.bridge.Take(), Texts{"A_connectDevice(" + AddressOf(0) + ",1)"});
  kit.scene.connection->ConnectionManager();
  EXPECT_EQ(kit.bridge.Take(), Texts{"A_connectDevice(" + AddressOf(1) + ",2)"});
  // Both pens are bound now, so another step has nothing to change and must not connect them
  // again.
  kit.scene.connection->ConnectionManager();
  EXPECT_TRUE(kit.bridge.Take().empty());
  EXPECT_EQ(kit.SlotOf("VORN-2220-22222"), "Pen2");
}

// A refusal does not count as the step's one change, so the search for a slot goes on from socket
// 1 to socket 2. Afterwards no slot keeps the name, which leaves both free for a later attempt.
TEST(SensorSelection, ARefusedConnectTriesTheNextSlotOfTheKindInTheSameStep) {
  Kit kit({"VORN-2220-11111"});
  kit.bridge.answer = false;
  kit.Offer({"VORN-2220-11111"});
  // Starts after the setup, so the two lines counted below come from the step, which had two
  // refusals.
  LogCapture log;
  kit.scene.connection->ConnectionManager();
  EXPECT_EQ(kit.bridge.Take(), (Texts{"A_connectDevice(" + AddressOf(0) + ",1)", "A_connectDevice(" + AddressOf(0) + ",2)"}));
  EXPECT_EQ(kit.SlotOf("VORN-2220-11111"), "");
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(SensorSelection, WhileSearchingAConnectableDeviceOnlyEndsTheSearch) {
  Kit kit({"VORN-2220-11111"});
  kit.Deliver("discovery started");
  kit.Offer({"VORN-2220-11111"});
  kit.scene.connection->ConnectionManager();
  EXPECT_TRUE(kit.bridge.Take().empty());
  // The cancel comes from a delayed routine and not from the step itself, so time has to pass
  // before it shows in the record.
  kit.engine.Advance(0.25);
  EXPECT_EQ(kit.bridge.Take(), Texts{"A_cancelDiscovery()"});
  kit.Deliver("discovery finished");  // its reconcile step connects
  EXPECT_EQ(kit.bridge.Take(), Texts{"A_connectDevice(" + AddressOf(0) + ",1)"});
}

// The event is raised once for each missing device: two names and one step give 2. Nothing is sent
// to the bridge, since there is no address to connect to.
TEST(SensorSelection, SelectedButNotFoundRaisesFoundUnitEveryStep) {
  Kit kit({});
  kit.scene.connection->SelectedSensors = {"VORN-2220-11111", "QK-S7-12345"};
  kit.scene.connection->ConnectionManager();
  EXPECT_EQ(kit.foundUnits, 2);
  EXPECT_TRUE(kit.bridge.Take().empty());
}

TEST(SensorSelection, UnselectingAConnectedSensorDisconnectsItInTheSameCall) {
  Kit kit({"VORN-2220-11111"});
  kit.scene.connection->SelectSensor("VORN-2220-11111");
  // The find makes the manager connect Pen1, and the next message confirms it. The socket number
  // in that message has to be the slot's own, 1 for Pen1.
  kit.Deliver("found bt:VORN-2220-11111;" + AddressOf(0));
  kit.Deliver("connected socket 1 bt:VORN-2220-11111");
  ASSERT_TRUE(kit.scene.connection->sensorIsConnected("VORN-2220-11111"));
  EXPECT_EQ(kit.scene.connection->GetConnectedSensor("VORN-2220-11111"), kit.scene.pen1);
  kit.bridge.Take();
  kit.scene.connection->UnselectSensor("VORN-2220-11111");
  EXPECT_EQ(kit.bridge.Take(), Texts{"A_disconnectDevice(" + AddressOf(0) + ",1)"});
  // The slot stays in this state because the bridge has accepted the request but no message has
  // yet reported the end of the connection.
  EXPECT_EQ(kit.scene.pen1->connectStatus(), Sensor::connectionStates::disconnecting);
}

TEST(SensorSelection, UnselectingWhileSearchingDisconnectsAfterTheSearchEnds) {
  Kit kit({"VORN-2220-11111"});
  kit.scene.connection->SelectSensor("VORN-2220-11111");
  kit.Deliver("found bt:VORN-2220-11111;" + AddressOf(0));
  kit.Deliver("connected socket 1 bt:VORN-2220-11111");
  // The search begins once the sensor is connected, so the disconnect is what has to wait here.
  // Both cancels come before it, and the finished message releases it.
  kit.Deliver("discovery started");
  kit.bridge.Take();
  kit.scene.connection->UnselectSensor("VORN-2220-11111");
  EXPECT_EQ(kit.bridge.Take(), Texts{"A_cancelDiscovery()"});  // at once, by the unselect
  kit.engine.Advance(0.25);
  EXPECT_EQ(kit.bridge.Take(), Texts{"A_cancelDiscovery()"});  // the reconcile step's routine
  kit.Deliver("discovery finished");
  EXPECT_EQ(kit.bridge.Take(), Texts{"A_disconnectDevice(" + AddressOf(0) + ",1)"});
}

TEST(SensorSelection, NokEventMakesConnectedSlotsHandleATimeout) {
  Kit kit({"QK-S8-22222"});
  kit.scene.connection->SelectSensor("QK-S8-22222");
  kit.Deliver("found bt:QK-S8-22222;" + AddressOf(0));
  // Socket 5 is the one-axis S slot, where an S8 device is placed.
  kit.Deliver("connected socket 5 bt:QK-S8-22222");
  ASSERT_TRUE(kit.scene.oneAxisS->isConnected());
  kit.bridge.Take();
  ASSERT_TRUE(kit.scene.oneAxis->StartMeasureLoop());
  // Empties the record after the loop's first command, so the single entry expected below can only
  // come from the Nok text.
  const Texts first = kit.bridge.Take();
  ASSERT_EQ(first.size(), 1u);
  kit.Deliver("Nok from the plugin :Nok: socket 5");
  // The one-axis cycle restarts at its first row and sends it again.
  EXPECT_EQ(kit.bridge.Take().size(), 1u);
}

TEST(SensorSelection, DiagnosticListsNameTheSelectionSlotsAndFinds) {
  Kit kit({"VORN-2220-11111"});
  kit.scene.connection->SelectSensor("VORN-2220-11111");
  kit.Deliver("found bt:VORN-2220-11111;" + AddressOf(0));
  // No connected message was delivered, so the slot is listed as connecting. The checks look for
  // parts of the text, which leaves the order and the rest of the report open.
  const std::string all = kit.scene.connection->LogAll();
  EXPECT_NE(all.find("Selected: VORN-2220-11111"), std::string::npos);
  EXPECT_NE(all.find("Pen1 [P] socket 1: VORN-2220-11111 connecting"), std::string::npos);
  EXPECT_NE(all.find("Found: VORN-2220-11111"), std::string::npos);
}

}  // namespace
}  // namespace tx
