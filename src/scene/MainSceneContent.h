#pragma once
// What the main scene is built from besides its frame: the programs of the main menu, in
// menu order, each with the builder of its state, and the builders of the panels that are
// no state (such as the settings drawer). The table itself is defined in
// programs/ProgramTable.cpp, above every program's folder, so that the scene includes no
// program; a program or panel joins the app with one line there.
#include <vector>

namespace tx {

class AppState;
struct MainScene;

// Which rule of the main menu enables a program's entry.
enum class MenuGroup {
  General,        // pen or level sensors connected
  GeneralOrOneAxisTd,  // as General, or a one-axis TD unit connected
  SensorDisplay,  // any sensor connected
  SensorLog,      // two TD units connected
  TdPair,         // two TD units connected, one-axis or two-axis
  Always,
};

// Builds the program's state below scene.states, with its views and screens.
using ProgramBuilder = AppState* (*)(MainScene& scene);
using PanelBuilder = void (*)(MainScene& scene);

struct ProgramEntry {
  const char* name;   // object name of the menu entry
  const char* title;
  const char* hint;   // what it is for and what it needs
  const char* icon;   // sprite name
  MenuGroup group;
  ProgramBuilder build;  // null while the program is not part of the app
};

[[nodiscard]] const std::vector<ProgramEntry>& MainScenePrograms();
[[nodiscard]] const std::vector<PanelBuilder>& MainScenePanels();

}  // namespace tx
