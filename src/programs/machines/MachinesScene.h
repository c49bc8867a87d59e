#pragma once
// The machine library's screens, over the program that opens them: the machines list and a
// machine's history. Built once with the main scene (hidden); a program's "Machine" button
// opens them with OpenMachines.
//
// Rows are numbered in list order from 1 (machines by name, visits newest first).
// Paths: Machines/{Header/{Title, BackButton}, Table/{Titles, Rows/Content/Machine<n>/
// {Name, AssetId, Site, Speed, DeleteButton}}, Footer/{NewButton, NoMachineButton, RenameButton,
// EditButton, HistoryButton, UseButton}, Message, NameKeyboard};
// MachineHistory/{Header/{Title, BackButton}, Table/Rows/Content/Visit<n>/{Date, Kind, Result},
// Trend/{Caption, Plot/{Bar, Value…}}, Footer/Machine}.
#include "platform/Object.h"

namespace tx {

class AlignmentSetup;
class Engine;
class MachinesPanel;
class UserInputDataModel;
struct MainScene;

void BuildMachinesPanel(MainScene& scene);
// Opens the library for a program's set-up (either may be null).
void OpenMachines(Engine& engine, UserInputDataModel* distances, AlignmentSetup* setup);

}  // namespace tx
