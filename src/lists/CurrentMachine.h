#pragma once
// The machine the jobs are for, chosen from the machine library and kept in the stored
// settings so that a restart keeps it. Its name and asset ID go into the opening lines of
// the result files ("Coupling ID:" and "Asset ID:"), which is how a machine's history finds
// them. No machine chosen: both empty, and the files' lines stay empty.
#include <string>

#include "lists/ListFileText.h"

namespace tx {

class Engine;
class SettingsModel;
class SettingsStore;

struct CurrentMachine {
  static constexpr const char* kNameKey = "MACHINE_NAME";
  static constexpr const char* kAssetIdKey = "MACHINE_ASSET_ID";

  std::string name, assetId;

  [[nodiscard]] static CurrentMachine Read(const SettingsStore* store);
  // An empty name forgets the machine.
  static void Write(SettingsStore& store, const CurrentMachine& machine);
};

// A result file's stamp: the time given, the app, the settings' date and clock formats, and
// the current machine.
[[nodiscard]] FileStamp JobStamp(Engine& engine, const SettingsModel* settings, const DateTime& when);

}  // namespace tx
