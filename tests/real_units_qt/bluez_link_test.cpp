// The Qt Bluetooth bridge end to end against BlueZ's D-Bus interface (mocked): the search
// lists the units with their names, low-energy units connect over their serial service
// and carry readings of every sensor kind, replies cut into any notifications arrive whole.
#include <gtest/gtest.h>

#include "real_units_qt/bluez_fixture.h"

namespace tx::testing {
namespace {

constexpr const char* kPen1 = "VORN-2220-10001";
constexpr const char* kPen2 = "VORN-2220-10002";
constexpr const char* kRows = "Overlay/SettingsDrawer/SensorList/Content/";

class BluezLinkTest : public BluezTest {
 protected:
  bool Listed(const std::string& name) const { return Visible(kRows + name); }
};

TEST_F(BluezLinkTest, TheSearchListsPensTdUnitsAndLevelUnitsWithTheirNames) {
  SimulatorConfig config = TerminalKit();
  config.devices.push_back(SteadyDevice("QK-L1-40001", "00:1A:7D:DA:74:01", {{"A", 0.25}, {"B", 0.5}}, 95));
  StartBluez(config);
  StartApp("");
  OpenDrawer();  // nothing connected: the drawer searches by itself
  for (const auto& device : config.devices)
    EXPECT_TRUE(WaitFor([&] { return Listed(device.settings.name); }, 10)) << device.settings.name;
  EXPECT_EQ(Connection().getAvailableSensors().size(), config.devices.size());
  EXPECT_EQ(TextAt(std::string(kRows) + kPen1 + "/DevicePrefix"), "P410");
}

struct Kind {
  const char* kind;
  SimulatedDeviceConfig first, second;
  std::string firstValue, secondValue;  // the first value row of each box, in mm
};

TEST_F(BluezLinkTest, EverySensorKindShowsLiveValuesOverItsSerialService) {
  const Kind kinds[] = {
      {"pens", SteadyDevice(kPen1, "00:1A:7D:DA:71:01", {{"d", 0.250}}, 95),
       SteadyDevice(kPen2, "00:1A:7D:DA:71:02", {{"d", 1.125}}, 90), "+0.250", "+1.125"},
      {"level units", SteadyDevice("QK-L1-40001", "00:1A:7D:DA:74:01", {{"A", 0.25}, {"B", 0.5}}, 95),
       SteadyDevice("QK-L1-40002", "00:1A:7D:DA:74:02", {{"A", -0.5}, {"B", 0.75}}, 90), "+0.25", "-0.50"},
      {"one-axis TD units", SteadyDevice("QK-S8-20001", "00:1A:7D:DA:72:01", {{"Y", 0.35}, {"R", 10}}, 95),
       SteadyDevice("QK-M8-20002", "00:1A:7D:DA:72:02", {{"Y", -0.21}, {"R", 20}}, 90), "+0.35", "-0.21"},
      {"two-axis TD units", SteadyDevice("QK-S7-30001", "00:1A:7D:DA:73:01", {{"Y", 0.5}, {"X", -0.25}, {"R", 12.5}}, 95),
       SteadyDevice("QK-M7-30002", "00:1A:7D:DA:73:02", {{"Y", -0.75}, {"X", 0.125}, {"R", -3.5}}, 90), "+0.500",
       "-0.750"},
  };
  SimulatorConfig config;
  for (const Kind& k : kinds) config.devices.insert(config.devices.end(), {k.first, k.second});
  StartBluez(config);
  StartApp("");
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.kind);
    Connection().SelectSensor(k.first.settings.name);
    Connection().SelectSensor(k.second.settings.name);
    Connection().StartDiscovery();
    ASSERT_TRUE(WaitForConnected(2));
    OpenSensorDisplay();
    EXPECT_TRUE(WaitFor([&] { return Value(1) == k.firstValue && Value(2) == k.secondValue; }, 10))
        << Value(1) << " " << Value(2);
    ASSERT_TRUE(ui.Press(std::string(kLive) + "/Header/BackButton"));
    ui.Wait(1);
    Connection().UnselectSensor(k.first.settings.name);
    Connection().UnselectSensor(k.second.settings.name);
    ASSERT_TRUE(WaitFor([&] { return Connection().ConnectedSensors.empty(); }, 10));
  }
}

TEST_F(BluezLinkTest, RepliesCutIntoNotificationsOfAnySizeArriveWhole) {
  StartBluez();
  // Pieces of 1 to 20 bytes (20 fills a 23-byte MTU), so every reply is cut at other places.
  const std::vector<unsigned> sizes = {1, 7, 2, 20, 3, 13, 1, 1, 5, 19, 11};
  for (const char* pen : {"00:1A:7D:DA:71:01", "00:1A:7D:DA:71:02"})
    ASSERT_EQ(bluez.Call("CutReplies", {QString::fromLatin1(pen), QVariant::fromValue(QList<uint>(sizes.begin(), sizes.end()))}), "");
  StartApp(std::string(kPen1) + ";" + kPen2);
  ASSERT_TRUE(WaitForConnected(2));
  OpenSensorDisplay();
  std::vector<std::string> timeouts;
  Connection().OnReceivedData.Add([&](const std::string& text) {
    if (text == "timeout") timeouts.push_back(text);
  });
  ASSERT_TRUE(WaitFor([&] { return Value(1) == "+0.250" && Value(2) == "-0.125"; }, 10));
  ASSERT_TRUE(Measure());
  ASSERT_TRUE(Measure());
  ASSERT_EQ(List().measurementsList.size(), 2u);
  for (const auto& measurement : List().measurementsList) {
    EXPECT_FLOAT_EQ(measurement.SampledSensors[0].Values[0].Value, 0.25f);
    EXPECT_FLOAT_EQ(measurement.SampledSensors[1].Values[0].Value, -0.125f);
  }
  EXPECT_TRUE(timeouts.empty()) << timeouts.size() << " replies lost";
}

}  // namespace
}  // namespace tx::testing
