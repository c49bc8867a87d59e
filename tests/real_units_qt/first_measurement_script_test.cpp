// docs/first-measurement.script played by the real application on real transports leaves
// the same list files as the same script on the in-process simulator with the same units:
// on the serial bridge, its pens and TD units served on pseudo-terminals; on the Bluetooth
// bridge, its pens low-energy units of the mocked BlueZ (the script ticks the second pen
// half a second after the first, while the search still runs).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "real_units_qt/bluez_fixture.h"
#include "support/script_run.h"

namespace tx::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKit = R"(# Two pens and two TD units with steady readings.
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
[device]
name = QK-S7-30001
address = 00:1A:7D:DA:73:01
battery-drain = 0
value Y = 0.12
value X = -0.08
[device]
name = QK-M7-30002
address = 00:1A:7D:DA:73:02
battery-drain = 0
value Y = -0.06
value X = 0.045
)";

// The kit of the runs, written to the root, and its units served on pseudo-terminals.
struct ScriptKit {
  fs::path file;
  SimulatorConfig config;
  std::unique_ptr<PtyDeviceServer> server;
};

ScriptKit ServeKit(const fs::path& root) {
  fs::create_directories(root);
  ScriptKit kit{root / "kit.conf", {}, nullptr};
  std::ofstream(kit.file) << kKit;
  std::string error;
  EXPECT_TRUE(LoadSimulatorConfig(kit.file.string(), kit.config, error)) << error;
  kit.server = std::make_unique<PtyDeviceServer>(kit.config, (root / "ports").string());
  EXPECT_TRUE(kit.server->Start(error)) << error;
  return kit;
}

// The script on the simulator with the same kit saves the same files as the run in `played`.
void ExpectTheSimulatorsFiles(const fs::path& root, const fs::path& played, const ScriptKit& kit) {
  EXPECT_GT(kit.server->replies(), 20u);
  ASSERT_EQ(PlayDocsScript("first-measurement.script", root / "sim", {"--sim-config", kit.file.string()}), 0);
  const std::string list = ReadWhole(played / "data" / "Pump 4-list.txt");
  EXPECT_NE(list.find("\tABS\t+0.250\t-0.125\t-0.375\t"), std::string::npos) << list;
  for (const char* file : {"Pump 4-list.txt", "Pump 4.txt"})
    EXPECT_EQ(ReadWhole(played / "data" / file), ReadWhole(root / "sim" / "data" / file)) << file;
}

TEST(SerialScript, TheFirstMeasurementOverTerminalsSavesTheListOfTheSimulator) {
  const fs::path root = fs::path(TRAMMELUX_BINARY_DIR) / "serial-first-measurement";
  const ScriptKit kit = ServeKit(root);
  std::vector<std::string> serial;
  for (const auto& port : kit.server->ports()) serial.insert(serial.end(), {"--serial", port.name + "=" + port.path});
  ASSERT_EQ(serial.size(), 8u);
  ASSERT_EQ(PlayDocsScript("first-measurement.script", root / "serial", serial), 0);
  ExpectTheSimulatorsFiles(root, root / "serial", kit);
}

TEST(BluezScript, TheFirstMeasurementWithLowEnergyUnitsSavesTheListOfTheSimulator) {
  const fs::path root = fs::path(TRAMMELUX_BINARY_DIR) / "bluez-first-measurement";
  QtApp();
  MockBluez bluez;
  std::string error;
  ASSERT_TRUE(bluez.Start(error)) << error;
  const ScriptKit kit = ServeKit(root);
  ASSERT_EQ(bluez.AddAdapter(), "");
  const std::vector<PtyDeviceServer::Port> ports = kit.server->ports();
  for (std::size_t i = 0; i < ports.size(); ++i)
    ASSERT_EQ(bluez.AddLeUnit(kit.config.devices[i].settings.address, ports[i].name, ports[i].path), "");
  ASSERT_EQ(PlayDocsScript("first-measurement.script", root / "bluez", {"--bluetooth"}), 0);
  ExpectTheSimulatorsFiles(root, root / "bluez", kit);
}

}  // namespace
}  // namespace tx::testing
