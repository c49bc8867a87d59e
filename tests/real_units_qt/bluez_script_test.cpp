// docs/first-measurement.script played by the real application on the Qt Bluetooth bridge,
// its two pens low-energy units of the mocked BlueZ, leaves the same list files as the same
// script on the in-process simulator with the same units. The script ticks the second pen
// half a second after the first, while the search still runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "real_units_qt/bluez_fixture.h"
#include "support/script_run.h"

namespace tx::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKit = R"(# Two pens with steady readings.
[device]
name = VORN-2220-10001
address = 00:1A:7D:DA:71:01
battery = 90
battery-drain = 0
value d = 0.25
[device]
name = VORN-2220-10002
address = 00:1A:7D:DA:71:02
battery = 70
battery-drain = 0
value d = -0.125
)";

TEST(BluezScript, TheFirstMeasurementWithTwoLowEnergyPensSavesTheListOfTheSimulator) {
  const fs::path root = fs::path(TRAMMELUX_BINARY_DIR) / "bluez-first-measurement";
  fs::create_directories(root);
  const fs::path kit = root / "kit.conf";
  std::ofstream(kit) << kKit;
  SimulatorConfig config;
  std::string error;
  ASSERT_TRUE(LoadSimulatorConfig(kit.string(), config, error)) << error;

  QtApp();
  MockBluez bluez;
  ASSERT_TRUE(bluez.Start(error)) << error;
  PtyDeviceServer server(config, (root / "ports").string());
  ASSERT_TRUE(server.Start(error)) << error;
  ASSERT_EQ(bluez.AddAdapter(), "");
  const std::vector<PtyDeviceServer::Port> ports = server.ports();
  for (std::size_t i = 0; i < ports.size(); ++i)
    ASSERT_EQ(bluez.AddLeUnit(config.devices[i].settings.address, ports[i].name, ports[i].path), "");

  ASSERT_EQ(PlayDocsScript("first-measurement.script", root / "bluez", {"--bluetooth"}), 0);
  EXPECT_GT(server.replies(), 20u);
  ASSERT_EQ(PlayDocsScript("first-measurement.script", root / "sim", {"--sim-config", kit.string()}), 0);

  const std::string list = ReadWhole(root / "bluez" / "data" / "Pump 4-list.txt");
  EXPECT_NE(list.find("\tABS\t+0.250\t-0.125\t-0.375\t"), std::string::npos) << list;
  for (const char* file : {"Pump 4-list.txt", "Pump 4.txt"})
    EXPECT_EQ(ReadWhole(root / "bluez" / "data" / file), ReadWhole(root / "sim" / "data" / file)) << file;
}

}  // namespace
}  // namespace tx::testing
