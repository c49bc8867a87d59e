// Bluetooth switched off and on again while the sensor display is shown: the loss is said
// once, a measurement in progress ends with a message, and once the adapter is back the
// sensors are searched for and connected again and the program measures as before.
#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace tx::testing {
namespace {

TEST_F(FirstProgramTest, AfterBluetoothComesBackTheSensorDisplayMeasuresAsBefore) {
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "VORN-2220-10001;VORN-2220-10002");
  Start();
  ChooseUnit(true);
  ASSERT_TRUE(WaitForConnected(2));
  OpenSensorDisplay();
  const std::string measure = std::string(kLive) + "/Footer/MeasureButton";
  Press(measure);
  plugin->bluetooth().SetBluetoothEnabled(false);
  ui.Wait(0.5);
  const std::string popup = "Overlay/ConnectionLostPopup/Card";
  EXPECT_TRUE(Visible(popup));
  Press(popup + "/OkButton");
  EXPECT_TRUE(Visible(measure));  // the measurement in progress ended
  EXPECT_FALSE(TextAt(std::string(kLive) + "/Footer/Message").empty());

  plugin->bluetooth().SetBluetoothEnabled(true);
  const double back = engine.time().unscaledTime();
  ASSERT_TRUE(WaitForConnected(2));
  EXPECT_LT(engine.time().unscaledTime() - back, 8.0);  // a search and two connections
  ui.Wait(1);
  EXPECT_TRUE(Measure());
  EXPECT_FALSE(Visible(popup));
}

}  // namespace
}  // namespace tx::testing
