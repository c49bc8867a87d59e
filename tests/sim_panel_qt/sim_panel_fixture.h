#pragma once
// The real main scene on the default simulated kit with the simulator panel on it, as a
// trainee starts the app: the panel's and the app's controls pressed by path, time on a
// manual clock, glyph extents from Qt so that layouts can be checked and drawn.
#include <QImage>
#include <sstream>

#include "qt/QtTextExtents.h"
#include "qt/SceneRenderer.h"
#include "sim/SimulatorPanel.h"
#include "support/app_fixture.h"
#include "support/qt_app.h"

namespace tx::testing {

class SimPanelTest : public FirstProgramTest {
 protected:
  static constexpr const char* kPanel = "SimPanel/Panel/";

  SimPanelTest() {
    QtApp();
    info.assetsPath = TRAMMELUX_SOURCE_DIR "/assets";
    engine.services().Set<TextExtents>(&extents);
    beforeFirstFrame = [this] { BuildSimulatorPanel(engine); };
  }

  // The trainee's kit, in millimetres, with the units picked in the sensor list.
  void StartWithUnits(const std::vector<std::string>& units) {
    Start(SimulatorConfig::Default());
    ChooseUnit(true);
    if (!units.empty()) PickUnits(units);
  }
  // Picks the units in the settings drawer and waits until they are connected.
  void PickUnits(const std::vector<std::string>& units) {
    OpenDrawer();
    ui.Wait(4);  // the search lists the kit
    for (const std::string& unit : units) PressSensorRow(unit);
    ASSERT_TRUE(WaitForConnected(units.size()));
    CloseDrawer();
    ui.Wait(1);
  }

  // --- the panel, as the trainee uses it: open it, press on a page, close it again
  void OpenPanel() {
    if (!Visible("SimPanel/Panel")) Press("SimPanel/ShowButton");
    ui.Frame();
  }
  void ClosePanel() {
    if (Visible("SimPanel/Panel")) Press(std::string(kPanel) + "Header/HideButton");
    ui.Frame();
  }
  // Presses the controls on one page of the panel, then hides it.
  void OnPanel(const std::string& page, const std::vector<std::string>& presses) {
    OpenPanel();
    Press(std::string(kPanel) + "Tabs/" + page);
    for (const std::string& path : presses) Press(std::string(kPanel) + page + "/" + path);
    ClosePanel();
  }
  // Applies the preset with that caption from the Presets page; returns what the panel says then.
  std::string ApplyPreset(const std::string& caption) {
    OpenPanel();
    Press(std::string(kPanel) + "Tabs/Presets");
    for (int i = 1; i <= 20; ++i) {
      const std::string button = std::string(kPanel) + "Presets/Row" + std::to_string(i) + "/Preset" + std::to_string(i);
      if (TextAt(button) == caption) {
        Press(button);
        const std::string said = PanelText("Message");
        ClosePanel();
        return said;
      }
    }
    ADD_FAILURE() << "no preset " << caption;
    return {};
  }
  std::string PanelText(const std::string& path) const { return TextAt(std::string(kPanel) + path); }
  static std::vector<std::string> Times(int count, const std::string& path) { return std::vector<std::string>(count, path); }

  double Number(const std::string& path) const {
    const std::string text = TextAt(path);
    std::istringstream in(text);
    double value = 0;
    if (!(in >> value)) ADD_FAILURE() << path << " shows \"" << text << "\"";
    return value;
  }
  double Now() const { return engine.time().unscaledTime(); }
  sim::MachineModel& Machine() const { return *engine.services().Get<sim::MachineModel>(); }

  QtTextExtents extents;
};

}  // namespace tx::testing
