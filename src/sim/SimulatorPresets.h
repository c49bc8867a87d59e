#pragma once
// One ready machine per measuring program, for a trainee: each preset brings the default
// kit's machine to a known state (shaft, coupling, feet, run-out, bearings, drift), mounts
// the units where that program expects them and puts every unit back on, replying without
// faults. Presets act only through SimulatorActions, so `sim preset NAME` in a script does
// exactly what the panel's button does. docs/training.md gives each preset's expected results.
#include <string>
#include <string_view>
#include <vector>

namespace tx {

class SimulatorActions;

struct SimulatorPreset {
  const char* name;    // shown on its button and named by `sim preset`
  const char* select;  // which units to pick in the sensor list for the program
  std::string (*apply)(SimulatorActions& actions);
};

[[nodiscard]] const std::vector<SimulatorPreset>& SimulatorPresets();
// Applies the preset of that name; what went wrong, or empty.
std::string ApplyPreset(SimulatorActions& actions, std::string_view name);

}  // namespace tx
