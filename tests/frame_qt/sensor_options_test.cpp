/*
 * Checks the command-line options that choose real sensors, by serial port or Bluetooth.
 * ParseAppOptions gives either options or an error text, so the tests read the options after a
 * success and search the error after a refusal.
 */
#include <gtest/gtest.h>

#include "qt/AppOptions.h"

namespace tx {
namespace {

using Units = std::vector<std::pair<std::string, std::string>>;

// The name ends at the first "=", and later ones belong to the device:
// "QK-S7-30001=/dev/ttyUSB0=x" names the device "/dev/ttyUSB0=x". Units keep their command-line
// order.
TEST(SensorOptions, SerialUnitsAreNamedWithTheirDevices) {
  const ParsedOptions parsed = ParseAppOptions(
      {"--serial", "VORN-2220-10001=/dev/rfcomm0", "--serial", "QK-S7-30001=/dev/ttyUSB0=x", "--serial-baud", "9600"},
      AppOptions{});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->serial, (Units{{"VORN-2220-10001", "/dev/rfcomm0"}, {"QK-S7-30001", "/dev/ttyUSB0=x"}}));
  EXPECT_EQ(parsed.options->serialBaud, 9600);
  // Serial units or Bluetooth each make realUnits true; the defaults leave it false.
  EXPECT_TRUE(parsed.options->realUnits());
  EXPECT_FALSE(ParseAppOptions({}, AppOptions{}).options->realUnits());
  EXPECT_TRUE(ParseAppOptions({"--bluetooth", "--le-service", "6e400001-b5a3-f393-e0a9-e50e24dcca9e"}, AppOptions{})
                  .options->realUnits());
}

// Each row gives only a fragment of the message, so the wording around it can change. A refused
// command line must also leave options empty, even when part of it was valid, as with the first
// "A=/dev/rfcomm0".
TEST(SensorOptions, MistakesAreRefusedWithTheReason) {
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"--serial"}, "--serial needs NAME=DEVICE"},
      {{"--serial", "=/dev/rfcomm0"}, "--serial needs NAME=DEVICE"},
      {{"--serial", "VORN-2220-10001="}, "--serial needs NAME=DEVICE"},
      {{"--serial", "VORN-2220-10001"}, "--serial needs NAME=DEVICE"},
      {{"--serial", "A;B=/dev/rfcomm0"}, "cannot hold"},
      {{"--serial", "A=/dev/rfcomm0", "--serial", "A=/dev/rfcomm1"}, "names A twice"},
      {{"--serial-baud", "fast"}, "--serial-baud needs"},
      {{"--serial-baud", "12"}, "--serial-baud needs"},
      {{"--le-write", "not-a-uuid"}, "--le-write needs a UUID"},
      {{"--sim", "--bluetooth"}, "choose one kind of sensors"},
      {{"--bluetooth", "--serial", "A=/dev/rfcomm0"}, "choose one kind of sensors"},
      {{"--sim-config", "kit.conf", "--serial", "A=/dev/rfcomm0"}, "choose one kind of sensors"},
  };
  for (const auto& c : cases) {
    const ParsedOptions parsed = ParseAppOptions(c.args, AppOptions{});
    EXPECT_FALSE(parsed.options) << c.args[0];
    EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << parsed.error;
  }
}

}  // namespace
}  // namespace tx
