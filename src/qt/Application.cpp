#include "qt/Application.h"

#include <QGuiApplication>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "qt/AppOptions.h"
#include "qt/HeadlessScript.h"
#include "qt/MainWindow.h"
#include "qt/QtPlugin.h"
#include "qt/QtServices.h"
#include "qt/SceneRenderer.h"
#include "qt/WindowScriptClock.h"
#include "scene/Scenes.h"
#include "sim/SimulatedPlugin.h"
#include "sim/SimulatorPanel.h"

namespace tx {
namespace {

// A QT_QPA_PLATFORM that is set counts as a display, whatever it names; otherwise X11 or Wayland
// must be announced. A variable set to nothing counts as unset.
bool HasDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform) return true;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

std::vector<SerialUnit> SerialUnits(const AppOptions& options) {
  std::vector<SerialUnit> units;
  for (const auto& [name, device] : options.serial) units.push_back({name, device});
  return units;
}

LeSerialUuids LeUuids(const AppOptions& options) {
  LeSerialUuids uuids;
  // An empty option leaves the UUID as constructed, so one can be replaced without the other two.
  auto set = [](QBluetoothUuid& uuid, const std::string& text) {
    if (!text.empty()) uuid = QBluetoothUuid(QString::fromStdString(text));
  };
  set(uuids.service, options.leService);
  set(uuids.write, options.leWrite);
  set(uuids.notify, options.leNotify);
  return uuids;
}

// The companion plugin the options choose: real units through the Bluetooth adapter or
// serial terminals, or (the default) the simulator.
bool InstallPlugin(Engine& engine, const AppOptions& options) {
  if (options.bluetooth) {
    InstallBluetoothPlugin(engine, LeUuids(options));
    return true;
  }
  if (!options.serial.empty()) {
    InstallSerialPlugin(engine, SerialUnits(options), options.serialBaud);
    return true;
  }
  SimulatorConfig config = SimulatorConfig::Default();
  std::string error;
  // A named file that cannot be loaded ends the run instead of falling back to the default kit.
  if (!options.simConfig.empty() && !LoadSimulatorConfig(options.simConfig, config, error)) {
    std::cerr << "trammelux: " << options.simConfig << ": " << error << "\n";
    return false;
  }
  ShowSimulatorToastsOnScreen(engine, InstallSimulatedPlugin(engine, config));
  return true;
}

int RefuseOptions(const std::string& error) {
  std::cerr << "trammelux: " << error << "\n" << AppUsage();
  return 2;
}

int Run(const AppOptions& options) {
  Engine engine;
  if (!RegisterPlatformServices(engine, options) || !InstallPlugin(engine, options)) return 2;
  RegisterScenes(engine);
  // A trainee drives the simulator by hand from its panel in the window.
  if (!options.realUnits() && !options.headless) AddSimulatorPanelToMainScene(engine);
  engine.LoadSceneNow(engine.HasScene("Main") ? "Main" : "Demo");
  const QSize size(options.width, options.height);
  if (options.headless) {
    const int result = PlayScriptFile(engine, options.script, size, std::cout, std::cerr);
    std::cerr << "Drew " << engine.drawnFrames() << " frames in " << engine.time().unscaledTime()
              << " s of virtual time\n";
    engine.Quit();
    return result;
  }
  MainWindow window(engine, *engine.services().Get<SceneRenderer>());
  window.resize(size);
  window.show();
  int result = 0;
  if (!options.script.empty()) {
    // The script plays in the window on real time, then the run ends with its result.
    QTimer::singleShot(0, &window, [&] {
      WindowScriptClock clock(window);
      result = PlayScriptFile(engine, options.script, size, std::cout, std::cerr, &clock);
      QGuiApplication::quit();
    });
  }
  QGuiApplication::exec();
  engine.Quit();
  return result;
}

}  // namespace

int RunApplication(int argc, char** argv, const std::string& sourceAssetsDir) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Help and mistakes in the options are answered first: they need no display.
  const ParsedOptions checked = ParseAppOptions(args, AppOptions{});
  if (!checked.options) return RefuseOptions(checked.error);
  if (checked.options->help) {
    std::cout << AppUsage();
    return 0;
  }
  if (checked.options->version) {
    std::cout << AppVersion();
    return 0;
  }
  if (checked.options->headless) qputenv("QT_QPA_PLATFORM", "offscreen");
  else if (!HasDisplay()) {
    std::cerr << "No display to open a window on; use --headless --script FILE\n";
    return 2;
  }
  std::unique_ptr<QGuiApplication> app;
  if (!QCoreApplication::instance()) app = std::make_unique<QGuiApplication>(argc, argv);
  QCoreApplication::setOrganizationName("Zelmo");
  QCoreApplication::setApplicationName("Trammelux");
  // The default folders need the application object.
  const ParsedOptions parsed = ParseAppOptions(args, DefaultAppOptions(sourceAssetsDir));
  if (!parsed.options) return RefuseOptions(parsed.error);
  return Run(*parsed.options);
}

}  // namespace tx
