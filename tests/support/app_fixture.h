#pragma once
// The real main scene on the simulated plugin with a manual clock, a memory store, a fixed
// wall clock and temporary data and public folders; the user acts through the UI driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frame/StateController.h"
#include "link/BluetoothConnection.h"
#include "lists/MeasurementsList.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "platform/WallClock.h"
#include "platform/input/TouchInput.h"
#include "platform/plugin/RecordedSharer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiQuery.h"
#include "scene/MainScene.h"
#include "sim/SimulatedPlugin.h"

namespace tx::testing {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A simulated unit whose readings stand still, so that averages and files are exact.
inline SimulatedDeviceConfig SteadyDevice(std::string name, std::string address, std::map<std::string, double> readings,
                                          double battery) {
  SimulatedDeviceConfig d;
  d.settings.name = std::move(name);
  d.settings.address = std::move(address);
  d.settings.battery = battery;
  d.settings.batteryDrainPerHour = 0;
  for (const auto& [reading, value] : readings) d.settings.values[reading] = Signal::Constant(value);
  return d;
}

class FirstProgramTest : public ::testing::Test {
 protected:
  static constexpr const char* kDrawer = "Overlay/SettingsDrawer";
  static constexpr const char* kSensorRows = "Overlay/SettingsDrawer/SensorList/Content/";
  static constexpr const char* kLive = "Canvas/SensorDisplay";
  static constexpr const char* kList = "Canvas/SensorDisplayList";

  FirstProgramTest() {
    fs::create_directories(root / "data");
    info.persistentDataPath = (root / "data").string();
    info.version = "0.1.0";
  }
  ~FirstProgramTest() override {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // Two pens, two two-axis TD units and a level sensor, all with steady readings.
  static SimulatorConfig Kit() {
    SimulatorConfig config;
    config.devices = {
        SteadyDevice("VORN-2220-10001", "00:1A:7D:DA:71:01", {{"d", 0.250}}, 95),
        SteadyDevice("VORN-2220-10002", "00:1A:7D:DA:71:02", {{"d", 1.125}}, 62),
        SteadyDevice("QK-S7-30001", "00:1A:7D:DA:73:01", {{"Y", 0.500}, {"X", -0.250}, {"R", 12.5}}, 88),
        SteadyDevice("QK-SR306-50002", "00:1A:7D:DA:75:02", {{"Y", -0.750}, {"X", 0.125}, {"R", -3.5}}, 45),
        SteadyDevice("QK-L1-40001", "00:1A:7D:DA:74:01", {{"A", 0.045}, {"B", -0.030}}, 25),
    };
    return config;
  }

  void Start(SimulatorConfig config = Kit()) {
    Services& s = engine.services();
    s.Set<SettingsStore>(&store);
    s.Set<Screen>(&screen);
    s.Set<ApplicationInfo>(&info);
    s.Set<Sharer>(&sharer);
    s.Set<UrlOpener>(&urls);
    s.Set<WallClock>(&clock);
    if (installPlugin) {
      installPlugin();
    } else {
      plugin = &InstallSimulatedPlugin(engine, config);
      plugin->bluetooth().RecordTraffic(true);
    }
    engine.RegisterScene("Main", BuildMainScene);
    engine.LoadSceneNow("Main");
    if (beforeFirstFrame) beforeFirstFrame();
    ui.Wait(0.5);
  }

  // --- the user's steps
  void Press(const std::string& path) { ASSERT_TRUE(ui.Press(path)) << ui.Press(path).message; }
  void ChooseUnit(bool mm) {
    Press(std::string("Overlay/FirstStartUnitPopup/Card/") + (mm ? "MillimetreButton" : "InchButton"));
  }
  void OpenDrawer() {
    Press("Canvas/SettingsButton");
    ui.Wait(0.6);
  }
  void CloseDrawer() {
    Press("Overlay/SettingsDrawer/Header/CloseButton");
    ui.Wait(0.6);
  }
  void PressSensorRow(const std::string& device) { Press(kSensorRows + device); }
  // A tap at a point of the screen (pixels, y up), wherever it lands.
  void TapAt(Vector2 point) {
    TouchInput& touches = TouchInput::Of(engine);
    touches.Press(UiDriver::kFinger, point);
    ui.Frame();
    touches.Release(UiDriver::kFinger, point);
    ui.Frame();
  }
  // Waits until the connection manager lists that many connected sensors (at most 20 s).
  bool WaitForConnected(std::size_t count) {
    for (int i = 0; i < 200; ++i) {
      if (Connection().ConnectedSensors.size() >= count) return true;
      ui.Wait(0.1);
    }
    return false;
  }
  void OpenSensorDisplay() {
    Press("Canvas/MainMenu/Programs/SensorDisplay");
    ui.Wait(1.0);
  }
  // Two units selected at an earlier visit, connected in millimetres, the sensor display open.
  void StartPairOnSensorDisplay(const SimulatedDeviceConfig& first, const SimulatedDeviceConfig& second) {
    SimulatorConfig config;
    config.devices = {first, second};
    store.SetString(BluetoothConnection::kSelectedSensorsKey, first.settings.name + ";" + second.settings.name);
    Start(config);
    ChooseUnit(true);
    ASSERT_TRUE(WaitForConnected(2));
    OpenSensorDisplay();
    ui.Wait(1);
  }
  // Presses measure and waits until the measurement is in the list (at most 20 s).
  bool Measure() {
    const std::size_t before = List().measurementsList.size();
    if (!ui.Press(std::string(kLive) + "/Footer/MeasureButton")) return false;
    for (int i = 0; i < 200; ++i) {
      if (List().measurementsList.size() > before) return true;
      ui.Wait(0.1);
    }
    return false;
  }

  // --- what the user sees
  std::string TextAt(const std::string& path) const { return ui.TextAt(path).value_or("<missing " + path + ">"); }
  bool Visible(const std::string& path) const {
    const SceneObject* o = engine.Find(path);
    return o && VisibleRect(*o).has_value();
  }
  BluetoothConnection& Connection() const { return *engine.FindObjectOfType<BluetoothConnection>(); }
  MeasurementsList& List() const { return *engine.FindObjectOfType<MeasurementsList>(true); }
  StateController& Controller() const { return *engine.FindObjectOfType<StateController>(); }

  fs::path Data(const std::string& name) const { return root / "data" / name; }
  fs::path Public(const std::string& name) const { return root / "public" / "ZELMO" / name; }
  // Every file name in a folder, sorted.
  static std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  static fs::path FreshRoot() {
    std::random_device seed;
    return fs::temp_directory_path() / ("trammelux-first-" + std::to_string(seed()) + std::to_string(seed()));
  }

  // The services outlive the engine, whose teardown may still use them.
  fs::path root = FreshRoot();
  MemorySettingsStore store;
  Screen screen;
  ApplicationInfo info;
  RecordedSharer sharer{(root / "public").string()};
  RecordingUrlOpener urls;
  OffsetWallClock clock{DateTime{2024, 3, 5, 9, 0, 0}, [this] { return engine.time().unscaledTime(); }};
  Engine engine;
  UiDriver ui{engine};
  SimulatedPlugin* plugin = nullptr;
  // Installs another plugin in place of the simulated one (real transports).
  std::function<void()> installPlugin;
  // Runs once the scene is built, before its first frame (when its states are numbered).
  std::function<void()> beforeFirstFrame;
};

}  // namespace tx::testing
