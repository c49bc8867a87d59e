#pragma once
// The real main scene on the simulated plugin, as the benchmarks drive it: a memory store
// with the unit already chosen, a temporary data folder, a fixed wall clock, and the UI
// driver to press by path and let virtual time pass.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/WallClock.h"
#include "platform/plugin/RecordedSharer.h"
#include "platform/ui/UiDriver.h"
#include "scene/MainScene.h"
#include "sim/SimulatedPlugin.h"

namespace tx::bench {

// The peak resident set of this process so far, in MB (VmHWM of /proc/self/status).
inline double PeakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

class MainSceneRig {
 public:
  // The scene starts with `preselection` selected and searched for.
  explicit MainSceneRig(const SimulatorConfig& config, std::vector<std::string> preselection = {}) {
    Log::SetMinimumLevel(LogLevel::Error);
    std::filesystem::create_directories(root_ / "data");
    info_.persistentDataPath = (root_ / "data").string();
    store_.SetInt("UNITSETTINGS", 1);  // millimetres: no first-start question
    preselection_.names = std::move(preselection);
    Services& s = engine.services();
    s.Set<SettingsStore>(&store_);
    s.Set<Screen>(&screen_);
    s.Set<ApplicationInfo>(&info_);
    s.Set<Sharer>(&sharer_);
    s.Set<UrlOpener>(&urls_);
    s.Set<WallClock>(&clock_);
    s.Set<SensorPreselection>(&preselection_);
    plugin = &InstallSimulatedPlugin(engine, config);
    engine.RegisterScene("Main", BuildMainScene);
    engine.LoadSceneNow("Main");
    ui.Frame();
  }
  ~MainSceneRig() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // Where the scene keeps its lists, pictures and reports.
  std::filesystem::path dataFolder() const { return root_ / "data"; }
  MainSceneRig(const MainSceneRig&) = delete;
  MainSceneRig& operator=(const MainSceneRig&) = delete;

 private:
  static std::filesystem::path FreshRoot() {
    std::random_device seed;
    return std::filesystem::temp_directory_path() / ("trammelux-bench-" + std::to_string(seed()) + std::to_string(seed()));
  }

  // The services outlive the engine, whose teardown may still use them.
  std::filesystem::path root_ = FreshRoot();
  MemorySettingsStore store_;
  Screen screen_;
  ApplicationInfo info_;
  RecordedSharer sharer_{(root_ / "public").string()};
  RecordingUrlOpener urls_;
  OffsetWallClock clock_{DateTime{2024, 3, 5, 9, 0, 0}, [this] { return engine.time().unscaledTime(); }};
  SensorPreselection preselection_;

 public:
  Engine engine;
  UiDriver ui{engine};
  SimulatedPlugin* plugin = nullptr;
};

}  // namespace tx::bench
