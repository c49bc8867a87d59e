#pragma once
// The simulator's controls in the window, for a trainee who drives the simulated machine
// and units by hand: a side panel on a canvas of its own above every screen of the main
// scene, hidden behind a small "Sim" button at the right edge (F2 in the window). Its pages
// are the presets, the shaft, the coupling's alignment, the feet, the measure points with
// the bearings, and the units. Every control acts through SimulatorActions, as a script's
// `sim` lines do. The panel keeps only what it shows (page, chosen unit) and writes nothing;
// hiding it leaves the machine as it is.
//
// Object paths: SimPanel/ShowButton, SimPanel/Panel/{Header/{Title, HideButton},
// Tabs/<Page>, <Page>/..., Message}; pages Presets (Preset1 …), Shaft, Align, Feet, Points,
// Units. A row holds Value, Minus and Plus; see the builder for the rest.
#include "platform/Component.h"

namespace tx {

class Engine;

// Builds the panel into the main scene that is loaded now.
void BuildSimulatorPanel(Engine& engine);
// Shows the panel when it is hidden and hides it when it is shown; false without a panel.
bool ToggleSimulatorPanel(Engine& engine);
// Registers the main scene with the panel on it, for runs on the simulator.
void AddSimulatorPanelToMainScene(Engine& engine);

}  // namespace tx
