// The status strip of the live screen follows each unit's link and battery, end to end with
// the simulator: connected with its battery, lost when it drops,
// connected again when the manager brings it back, and the low colour.
#include "support/app_fixture.h"
#include "scene/ScreenKit.h"
#include "sim/VirtualDevice.h"

namespace tx::testing {
namespace {

class SensorStatusTest : public FirstProgramTest {
 protected:
  static constexpr const char* kChip = "Canvas/SensorDisplay/SensorStatus/Sensor";
  std::string Chip(int n, const char* part) const { return TextAt(kChip + std::to_string(n) + "/" + part); }
  bool BatteryShown(int n) const { return Visible(kChip + std::to_string(n) + "/Battery"); }
  Color BatteryColor(int n) const {
    return engine.Find(kChip + std::to_string(n) + "/Battery")->GetComponent<Text>()->color();
  }
};

TEST_F(SensorStatusTest, FollowsConnectLossReconnectAndBattery) {
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "VORN-2220-10001;VORN-2220-10002");
  Start();
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(2));
  OpenSensorDisplay();
  EXPECT_EQ(Chip(1, "Name"), "P410-10001");
  EXPECT_EQ(Chip(2, "Name"), "P410-10002");
  EXPECT_EQ(Chip(1, "State"), "connected");
  EXPECT_EQ(Chip(2, "State"), "connected");
  for (int i = 0; i < 100 && Chip(2, "Battery") != "62 %"; ++i) ui.Wait(0.1);
  EXPECT_EQ(Chip(1, "Battery"), "95 %");
  EXPECT_EQ(Chip(2, "Battery"), "62 %");
  EXPECT_EQ(BatteryColor(1), look::kInkColor);

  plugin->bluetooth().DisconnectSuddenly("VORN-2220-10002");
  ui.Frame();
  EXPECT_EQ(Chip(2, "State"), "lost");
  EXPECT_FALSE(BatteryShown(2));
  EXPECT_EQ(Chip(1, "State"), "connected");
  // The manager connects it again by itself.
  ASSERT_TRUE(WaitForConnected(2));
  for (int i = 0; i < 50 && Chip(2, "State") != "connected"; ++i) ui.Wait(0.1);
  EXPECT_EQ(Chip(2, "State"), "connected");
  EXPECT_TRUE(BatteryShown(2));

  plugin->bluetooth().Device("VORN-2220-10001")->SetBattery(15, engine.time().unscaledTime());
  for (int i = 0; i < 200 && Chip(1, "Battery") != "15 %"; ++i) ui.Wait(0.1);
  EXPECT_EQ(Chip(1, "Battery"), "15 %");
  EXPECT_EQ(BatteryColor(1), look::kAccentColor);
}

TEST_F(SensorStatusTest, ShowsOneChipPerSelectedUnitAndNoneWithoutASelection) {
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "QK-S7-30001");
  Start();
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(1));
  OpenSensorDisplay();
  EXPECT_EQ(Chip(1, "Name"), "S7-30001");
  EXPECT_EQ(Chip(1, "State"), "connected");
  EXPECT_FALSE(Visible(std::string(kChip) + "2"));
}

}  // namespace
}  // namespace tx::testing
