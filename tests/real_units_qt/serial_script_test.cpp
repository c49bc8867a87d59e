// docs/first-measurement.script played by the real application on the serial bridge, its
// pens and TD units served on pseudo-terminals, leaves the same list files as the same
// script on the in-process simulator with the same units.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/script_run.h"
#include "sim/PtyDeviceServer.h"

namespace tx::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKit = R"(# Two pens and two TD units with steady readings.
[device]
name = VORN-2220-10001
battery = 90
battery-drain = 0
value d = 0.25
[device]
name = VORN-2220-10002
battery = 70
battery-drain = 0
value d = -0.125
[device]
name = QK-S7-30001
battery-drain = 0
value Y = 0.12
value X = -0.08
[device]
name = QK-M7-30002
battery-drain = 0
value Y = -0.06
value X = 0.045
)";

TEST(SerialScript, TheFirstMeasurementOverTerminalsSavesTheListOfTheSimulator) {
  const fs::path root = fs::path(TRAMMELUX_BINARY_DIR) / "serial-first-measurement";
  fs::create_directories(root);
  const fs::path kit = root / "kit.conf";
  std::ofstream(kit) << kKit;
  SimulatorConfig config;
  std::string error;
  ASSERT_TRUE(LoadSimulatorConfig(kit.string(), config, error)) << error;

  PtyDeviceServer server(config, (root / "ports").string());
  ASSERT_TRUE(server.Start(error)) << error;
  std::vector<std::string> serial;
  for (const auto& port : server.ports()) serial.insert(serial.end(), {"--serial", port.name + "=" + port.path});
  ASSERT_EQ(serial.size(), 8u);

  ASSERT_EQ(PlayDocsScript("first-measurement.script", root / "serial", serial), 0);
  EXPECT_GT(server.replies(), 20u);
  ASSERT_EQ(PlayDocsScript("first-measurement.script", root / "sim", {"--sim-config", kit.string()}), 0);

  const std::string list = ReadWhole(root / "serial" / "data" / "Pump 4-list.txt");
  EXPECT_NE(list.find("\tABS\t+0.250\t-0.125\t-0.375\t"), std::string::npos) << list;
  for (const char* file : {"Pump 4-list.txt", "Pump 4.txt"})
    EXPECT_EQ(ReadWhole(root / "serial" / "data" / file), ReadWhole(root / "sim" / "data" / file)) << file;
}

}  // namespace
}  // namespace tx::testing
