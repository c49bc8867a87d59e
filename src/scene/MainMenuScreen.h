#pragma once
// The screen of the main menu: the list of programs on the right, the state of the sensor
// link with the next step to take at the bottom left, the product name at the top. Entries
// are large rows (68 units) with an icon, a title and what the program needs; a disabled
// entry is greyed out.
#include <vector>

#include "platform/Object.h"

namespace tx {

class Button;
class SceneObject;
struct MainScene;
struct ProgramEntry;

struct MenuEntryButton {
  const ProgramEntry* program;
  Button* button;
};

// Builds the screen under the canvas (inactive until the menu enters it) and its entries.
SceneObject* BuildMainMenuScreen(MainScene& scene, std::vector<MenuEntryButton>& entries);

}  // namespace tx
