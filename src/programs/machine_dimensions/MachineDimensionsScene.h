#pragma once
// Builds a machine-dimensions panel on scene.overlay: a card that lists the distances a
// program needs, each with its value in the settings' unit and a button that asks for it on
// the on-screen keyboard, a line for the reason an entry was refused, and a done button.
// The panel starts hidden. Object paths: Overlay/<name>/Card/{Title, Unit,
// <distance>/{Caption, Value, EditButton}…, Message, DoneButton}.
#include <vector>

#include "programs/machine_dimensions/UserInputDataModel.h"

namespace tx {

class MachineDimensionsPanel;
struct MainScene;

MachineDimensionsPanel* BuildMachineDimensionsPanel(MainScene& scene, const char* name, UserInputDataModel& input,
                                                    const std::vector<UserInputDataModel::Distance>& distances);

}  // namespace tx
