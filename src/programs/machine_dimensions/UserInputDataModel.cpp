/*
 * Keeps machine distances as text in a settings store. There is no cached copy: Get parses the
 * stored text at each call, so models on the same store agree. A missing key stands for an unset
 * distance, which both Get and Set express as NaN.
 */
#include "programs/machine_dimensions/UserInputDataModel.h"

#include <charconv>
#include <cmath>

#include "platform/Engine.h"
#include "platform/SettingsStore.h"

namespace tx {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The shortest text that reads back as the same float, with a point whatever the locale.
std::string StoredText(float value) {
  // The shortest form of a float, such as -1.1754944e-38, fits well within 32 characters.
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

float StoredValue(const std::string& text) {
  float value = kNaN;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text left over after the number makes the whole value invalid: "250mm" reads as NaN, not as
  // 250.
  if (ec != std::errc() || end != text.data() + text.size()) return kNaN;
  return value;
}

}  // namespace

UserInputDataModel::UserInputDataModel() = default;
UserInputDataModel::UserInputDataModel(SettingsStore* store) : store_(store) {}
UserInputDataModel::~UserInputDataModel() = default;

const char* UserInputDataModel::KeyOf(Distance distance) {
  switch (distance) {
    case Distance::S2M: return kS2MKey;
    case Distance::C2M: return kC2MKey;
    case Distance::M2F: return kM2FKey;
    case Distance::F2F: return kF2FKey;
  }
  return kS2MKey;
}

const char* UserInputDataModel::NameOf(Distance distance) {
  switch (distance) {
    case Distance::S2M: return "S2M";
    case Distance::C2M: return "C2M";
    case Distance::M2F: return "M2F";
    case Distance::F2F: return "F2F";
  }
  return "S2M";
}

SettingsStore& UserInputDataModel::store() const {
  return StoreOrFallback(store_, engine().services(), fallback_, "machine distances");
}

float UserInputDataModel::Get(Distance distance) const {
  const SettingsStore& s = store();
  const char* key = KeyOf(distance);
  return s.HasKey(key) ? StoredValue(s.GetString(key)) : kNaN;
}

void UserInputDataModel::Set(Distance distance, float millimetres) {
  SettingsStore& s = store();
  // Setting NaN removes the key, so the distance counts as unset again and no "nan" text is
  // stored.
  if (std::isnan(millimetres))
    s.DeleteKey(KeyOf(distance));
  else
    s.SetString(KeyOf(distance), StoredText(millimetres));
  // Raised after the write, so a listener that calls Get reads the new value. It also fires when
  // the value is the same as before.
  OnUserInputChanged.Raise();
}

}  // namespace tx
