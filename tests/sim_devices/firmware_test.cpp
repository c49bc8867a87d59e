// The simulated units answer as firmware: framing, battery, readings, refusals.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/VirtualDevice.h"
#include "sim/devices/FirmwareReply.h"

namespace tx {
namespace {

// The drain is zero, so the battery keeps its given level whatever time a test passes to Answer.
std::unique_ptr<VirtualDevice> MakePen(double d, double battery = 85) {
  VirtualDeviceSettings settings;
  settings.name = "VORN-2220-12345";
  settings.address = "00:11:22:33:44:55";
  settings.battery = battery;
  settings.batteryDrainPerHour = 0;
  settings.values["d"] = Signal::Constant(d);
  return VirtualDevice::Create(std::move(settings));
}

// The width counts the sign and the point: 8 leaves three integer digits and 7 leaves two, both
// with three decimals. NaN, infinity or a value that no longer fits gives O.R, padded on the left
// to the same width; -0.0004 rounds to zero and takes a plus sign.
TEST(FirmwareReplyTest, FixedFields) {
  struct Case {
    double value;
    int width;
    const char* expected;
  } cases[] = {
      {1.234, 8, "+001.234"},   {-0.5, 8, "-000.500"},   {0, 8, "+000.000"},     {-0.0, 8, "+000.000"},
      {999.999, 8, "+999.999"}, {1000, 8, "     O.R"}, {-1000, 8, "     O.R"},   {NAN, 8, "     O.R"},
      {INFINITY, 7, "    O.R"}, {1.2345, 7, "+01.234"}, {-12.3456, 7, "-12.346"}, {-0.0004, 7, "+00.000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sim::FirmwareReply::FixedField(c.value, c.width), c.expected) << c.value << " width " << c.width;
}

TEST(PenFirmwareTest, AnswersReadingAndBatteryInOneFrame) {
  auto pen = MakePen(1.234);
  EXPECT_EQ(pen->ReceiverId(), "T12345");
  // The length field is one more than the body: "Ok:Y=+001.234" has 13 characters, hence 14.
  EXPECT_EQ(pen->Answer("G(Y)", 0), "<<0:T12345:14:Ok:Y=+001.234:1234:>>");
  EXPECT_EQ(pen->Answer("G(Y);G(Battery.Percent)", 0),
            "<<0:T12345:35:Ok:Y=+001.234;Battery.Percent=+085:1234:>>");
}

TEST(PenFirmwareTest, RefusesWhatItDoesNotKnow) {
  auto pen = MakePen(-0.5);
  for (const char* payload : {"", "G(YX)", "X(Y)", "G(Y", "G()", "G(Y[1])", "S(Laser.On)", "hello"})
    EXPECT_EQ(pen->Answer(payload, 0), "<<0:T12345:4:Nok:1234:>>") << payload;
  // Known commands still report when another one in the same frame is refused.
  EXPECT_EQ(pen->Answer("G(Y);G(Foo)", 0), "<<0:T12345:15:Nok:Y=-000.500:1234:>>");
}

TEST(PenFirmwareTest, BatteryDrainsAndCanBeSet) {
  VirtualDeviceSettings settings;
  settings.name = "VORN-2220-12345";
  settings.battery = 90;
  settings.batteryDrainPerHour = 10;
  auto pen = VirtualDevice::Create(std::move(settings));
  // Times are in seconds: half an hour at 10 per hour takes 90 to 85. SetBattery restarts the
  // drain from its own time, so 40 becomes 30 an hour later, and the level stops at 0.
  EXPECT_DOUBLE_EQ(pen->Battery(1800), 85);
  pen->SetBattery(40, 1800);
  EXPECT_DOUBLE_EQ(pen->Battery(1800 + 3600), 30);
  EXPECT_DOUBLE_EQ(pen->Battery(1e9), 0);
}

}  // namespace
}  // namespace tx
