/*
 * Reads and writes the user's settings and tells listeners about each write. Stored values pass
 * through WriteStored and those in memory through their own setters, and both routes end in
 * Changed, after the new value is in place. A listener can therefore read the model straight away.
 */
#include "frame/SettingsModel.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/SettingsStore.h"

namespace tx {

SettingsModel::SettingsModel() = default;
SettingsModel::SettingsModel(SettingsStore* store) : store_(store) {}
SettingsModel::~SettingsModel() = default;

SettingsStore& SettingsModel::store() const {
  return StoreOrFallback(store_, engine().services(), fallback_, "settings");
}

void SettingsModel::WriteStored(const char* key, int value) {
  // The store writes itself out on every change, so the value is durable when this returns.
  store().SetInt(key, value);
  Changed();
}

void SettingsModel::Changed() {
  if (OnChangedSettings.HasListeners()) OnChangedSettings.Raise();
}

SettingsModel::UnitSettings SettingsModel::unitSettings() const {
  // The default of -1 tells a unit never chosen from a stored 0, which means mm; any positive
  // number reads as inch.
  const int stored = store().GetInt(kUnitKey, -1);
  if (stored < 0) return UnitSettings::UNSET;
  return stored == 0 ? UnitSettings::mm : UnitSettings::inch;
}

void SettingsModel::unitSettings(UnitSettings value) {
  WriteStored(kUnitKey, value == UnitSettings::mm ? 0 : 1);
}

std::string SettingsModel::DateFormat() const {
  return unitSettings() == UnitSettings::mm ? "yyyy-MM-dd" : "MM-dd-yyyy";
}

std::string SettingsModel::DateTimeFormat() const { return DateFormat() + " HH:mm"; }

void SettingsModel::autoSave(bool value) {
  _autoSave = value;
  Changed();
}

int SettingsModel::MinMaxSamplingTime() const {
  return store().GetInt(kSamplingTimeKey, kDefaultSamplingTime);
}

void SettingsModel::MinMaxSamplingTime(int seconds) {
  // Limits apply on writing only: 150 is stored as 99 and -5 as 0, while the getter returns what
  // the store holds.
  WriteStored(kSamplingTimeKey, std::clamp(seconds, kMinSamplingTime, kMaxSamplingTime));
}

int SettingsModel::MinMaxSampleIntervalTime() const {
  return store().GetInt(kSampleIntervalTimeKey, kDefaultSampleIntervalTime);
}

void SettingsModel::MinMaxSampleIntervalTime(int seconds) {
  WriteStored(kSampleIntervalTimeKey,
              std::clamp(seconds, kMinSampleIntervalTime, kMaxSampleIntervalTime));
}

void SettingsModel::drawerState(DrawerStates value) {
  _drawerState = value;
  Changed();
}

}  // namespace tx
