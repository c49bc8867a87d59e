// Every box, every list entry and every file line stays with its device through losses and
// reconnects, for every sensor kind: a pen pair, level units, one-axis and two-axis TD
// units, each link dropped and made anew in turn while the sensor display is shown.
#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace tx::testing {
namespace {

struct Pair {
  const char* kind;
  SimulatedDeviceConfig first, second;
  std::string firstCaption, secondCaption;
  std::string firstValue, secondValue;  // the first value row of each box, in mm
};

std::vector<Pair> Pairs() {
  return {
      {"pens", SteadyDevice("VORN-2220-10001", "00:1A:7D:DA:71:01", {{"d", 0.250}}, 95),
       SteadyDevice("VORN-2220-10002", "00:1A:7D:DA:71:02", {{"d", 1.125}}, 90), "P410-10001", "P410-10002", "+0.250",
       "+1.125"},
      {"level units", SteadyDevice("QK-L1-40001", "00:1A:7D:DA:74:01", {{"A", 0.25}, {"B", 0.5}}, 95),
       SteadyDevice("QK-L1-40002", "00:1A:7D:DA:74:02", {{"A", -0.5}, {"B", 0.75}}, 90), "L1-40001", "L1-40002", "+0.25",
       "-0.50"},
      {"one-axis TD units", SteadyDevice("QK-S8-20001", "00:1A:7D:DA:72:01", {{"Y", 0.35}, {"R", 10}}, 95),
       SteadyDevice("QK-M8-20002", "00:1A:7D:DA:72:02", {{"Y", -0.21}, {"R", 20}}, 90), "S8-20001", "M8-20002", "+0.35",
       "-0.21"},
      {"two-axis TD units", SteadyDevice("QK-S7-30001", "00:1A:7D:DA:73:01", {{"Y", 0.5}, {"X", -0.25}, {"R", 12.5}}, 95),
       SteadyDevice("QK-M7-30002", "00:1A:7D:DA:73:02", {{"Y", -0.75}, {"X", 0.125}, {"R", -3.5}}, 90), "S7-30001",
       "M7-30002", "+0.500", "-0.750"},
  };
}

class DeviceOrderTest : public FirstProgramTest, public ::testing::WithParamInterface<std::size_t> {
 protected:
  std::string Caption(int box) const { return TextAt(std::string(kLive) + "/Values/Sensor" + std::to_string(box) + "/SensorName"); }
  std::string Value(int box) const {
    const SceneObject* b = engine.Find(std::string(kLive) + "/Values/Sensor" + std::to_string(box));
    const SceneObject* row = b ? b->child(1) : nullptr;
    return row ? TextOf(*row->Find("Number")) : "<none>";
  }
  // How the status strip says the link of the box's device stands (chips follow the
  // selection, as the boxes do here), then every value of the box as shown.
  std::vector<std::string> Shown(int box) const {
    const SceneObject* b = engine.Find(std::string(kLive) + "/Values/Sensor" + std::to_string(box));
    std::vector<std::string> shown{TextAt(std::string(kLive) + "/SensorStatus/Sensor" + std::to_string(box) + "/State")};
    for (std::size_t row = 1; row < b->childCount(); ++row)
      if (const SceneObject* number = b->child(row)->Find("Number")) shown.push_back(TextOf(*number));
    return shown;
  }
  // Drops the device's link at once: its box shows no value, angles included, until both
  // are connected again.
  void DropAndReconnect(const std::string& device, int box) {
    plugin->bluetooth().DisconnectSuddenly(device);
    ui.Wait(0.05);
    const std::vector<std::string> shown = Shown(box);
    EXPECT_EQ(shown.front(), "lost");
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], "-----") << "row " << i;
    ASSERT_TRUE(WaitForConnected(2)) << device;
    ui.Wait(2);
    EXPECT_EQ(Shown(box).front(), "connected");
  }
};

TEST_P(DeviceOrderTest, BoxesAndMeasurementsStayWithTheirDevicesThroughReconnects) {
  {
    const Pair pair = Pairs().at(GetParam());
    SCOPED_TRACE(pair.kind);
    const std::string a = pair.first.settings.name, b = pair.second.settings.name;
    SimulatorConfig config;
    config.devices = {pair.first, pair.second};
    store.SetString(BluetoothConnection::kSelectedSensorsKey, a + ";" + b);
    Start(config);
    ChooseUnit(true);
    ASSERT_TRUE(WaitForConnected(2));
    ui.Wait(1);
    OpenSensorDisplay();
    ui.Wait(2);
    const auto check = [&](const char* when) {
      SCOPED_TRACE(when);
      EXPECT_EQ(Caption(1), pair.firstCaption);
      EXPECT_EQ(Caption(2), pair.secondCaption);
      EXPECT_EQ(Value(1), pair.firstValue);
      EXPECT_EQ(Value(2), pair.secondValue);
    };
    check("at entry");
    for (const auto& [device, box] : {std::pair{a, 1}, {b, 2}, {a, 1}}) {
      DropAndReconnect(device, box);
      check(("after " + device + " came back").c_str());
    }
    plugin->bluetooth().DisconnectSuddenly(a);
    plugin->bluetooth().DisconnectSuddenly(b);
    ASSERT_TRUE(WaitForConnected(2));
    ui.Wait(2);
    check("after both came back");
    ASSERT_TRUE(Measure());
    const auto& sampled = List().measurementsList.back().SampledSensors;
    ASSERT_EQ(sampled.size(), 2u);
    EXPECT_EQ(sampled[0].SensorName, a);
    EXPECT_EQ(sampled[1].SensorName, b);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DeviceOrderTest, ::testing::Range<std::size_t>(0, 4));

// A unit whose reply was lost is asked again, and the strip says so until it answers.
// One lost reply is asked again at once and is no silence; two in a row are, until the unit answers.
TEST_F(FirstProgramTest, TheStatusStripShowsAUnitThatMissedItsReplyUntilItAnswers) {
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "VORN-2220-10001;VORN-2220-10002");
  Start();
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(2));
  OpenSensorDisplay();
  const std::string state = std::string(kLive) + "/SensorStatus/Sensor1/State";
  EXPECT_EQ(TextAt(state), "connected");
  plugin->bluetooth().LoseNextReplies("VORN-2220-10001", 2);
  ui.Wait(1.3);
  EXPECT_EQ(TextAt(state), "connected");
  ui.Wait(0.7);
  EXPECT_EQ(TextAt(state), "no reply");
  ui.Wait(3);
  EXPECT_EQ(TextAt(state), "connected");
}

}  // namespace
}  // namespace tx::testing
