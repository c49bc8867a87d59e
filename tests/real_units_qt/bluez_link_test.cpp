// The Qt Bluetooth bridge end to end against BlueZ's D-Bus interface (mocked): the search
// lists the units with their names, low-energy units connect over their serial service
// and carry readings of every sensor kind.
#include <gtest/gtest.h>

#include "link/PluginEvents.h"
#include "real_units_qt/bluez_fixture.h"

namespace tx::testing {
namespace {

constexpr const char* kPen1 = "VORN-2220-10001";
constexpr const char* kPen2 = "VORN-2220-10002";

class BluezLinkTest : public BluezTest {};

TEST_F(BluezLinkTest, TwoPensConnectAndShowTheirReadings) {
  StartBluez();
  StartApp(std::string(kPen1) + ";" + kPen2);
  ASSERT_TRUE(WaitForConnected(2));
  OpenSensorDisplay();
  EXPECT_TRUE(WaitFor([&] { return Value(1) == "+0.250" && Value(2) == "-0.125"; }, 10)) << Value(1) << " " << Value(2);
}

}  // namespace
}  // namespace tx::testing
