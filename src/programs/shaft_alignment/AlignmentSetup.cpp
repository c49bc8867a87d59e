/*
 * Keeps the alignment set-up in the settings store, one key per value, and announces changes
 * through OnSetupChanged. Numbers are stored as text and checked again on reading, so a missing or
 * damaged entry reads as its default. Nothing is cached here: Get and FixedMachine read the store
 * anew.
 */
#include "programs/shaft_alignment/AlignmentSetup.h"

#include <charconv>
#include <cmath>

#include "platform/Engine.h"
#include "platform/SettingsStore.h"

namespace tx {
namespace {

constexpr const char* kFixedKey = "ALIGNMENT_FIXED";

double Default(AlignmentSetup::Value value) {
  switch (value) {
    case AlignmentSetup::Value::Speed: return std::nan("");
    case AlignmentSetup::Value::CouplingDiameter: return 100;
    default: return 0;
  }
}

}  // namespace

const char* AlignmentSetup::KeyOf(Value value) {
  switch (value) {
    case Value::Speed: return "ALIGNMENT_RPM";
    case Value::CouplingDiameter: return "ALIGNMENT_COUPLING";
    case Value::FrontVerticalTarget: return "ALIGNMENT_TARGET_FRONT";
    case Value::RearVerticalTarget: return "ALIGNMENT_TARGET_REAR";
    case Value::FrontHorizontalTarget: return "ALIGNMENT_TARGET_FRONT_SIDE";
    case Value::RearHorizontalTarget: return "ALIGNMENT_TARGET_REAR_SIDE";
  }
  return "";
}

SettingsStore* AlignmentSetup::store() const {
  // A store given to the constructor goes before the engine's service. The result can be null,
  // which callers have to test.
  return store_ ? store_ : engine().services().Get<SettingsStore>();
}

double AlignmentSetup::Get(Value value) const {
  SettingsStore* s = store();
  if (!s || !s->HasKey(KeyOf(value))) return Default(value);
  const std::string text = s->GetString(KeyOf(value));
  double number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The text counts only if it parses to its very end and is finite: "12abc" or "inf" gives the
  // default.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(number) ? number : Default(value);
}

void AlignmentSetup::Set(Value value, double number) {
  if (SettingsStore* s = store()) {
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same double, at most 24 characters,
    // so 32 are enough.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
    if (ec == std::errc()) s->SetString(KeyOf(value), std::string(buffer, end));
  }
  OnSetupChanged.Raise();
}

alignment::Fixed AlignmentSetup::FixedMachine() const {
  SettingsStore* s = store();
  // Only a stored 1 means M; a missing store or another number means S.
  return s && s->GetInt(kFixedKey, 0) == 1 ? alignment::Fixed::M : alignment::Fixed::S;
}

void AlignmentSetup::FixedMachine(alignment::Fixed fixed) {
  if (SettingsStore* s = store()) s->SetInt(kFixedKey, fixed == alignment::Fixed::M ? 1 : 0);
  OnSetupChanged.Raise();
}

}  // namespace tx
