#include "lists/CurrentMachine.h"

#include "frame/SettingsModel.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"

namespace tx {

CurrentMachine CurrentMachine::Read(const SettingsStore* store) {
  if (!store) return {};
  return {store->GetString(kNameKey), store->GetString(kAssetIdKey)};
}

void CurrentMachine::Write(SettingsStore& store, const CurrentMachine& machine) {
  if (machine.name.empty()) {
    store.DeleteKey(kNameKey);
    store.DeleteKey(kAssetIdKey);
    return;
  }
  store.SetString(kNameKey, machine.name);
  store.SetString(kAssetIdKey, machine.assetId);
}

FileStamp JobStamp(Engine& engine, const SettingsModel* settings, const DateTime& when) {
  FileStamp stamp;
  stamp.now = when;
  if (const auto* app = engine.services().Get<ApplicationInfo>()) {
    stamp.productName = app->productName;
    stamp.version = app->version;
  }
  if (settings) {
    stamp.dateFormat = settings->DateFormat();
    stamp.clockFormat = settings->ClockFormat;
  }
  const CurrentMachine machine = CurrentMachine::Read(engine.services().Get<SettingsStore>());
  stamp.machine = machine.name;
  stamp.assetId = machine.assetId;
  return stamp;
}

}  // namespace tx
