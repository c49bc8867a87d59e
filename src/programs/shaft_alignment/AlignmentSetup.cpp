#include "programs/shaft_alignment/AlignmentSetup.h"

#include <charconv>
#include <cmath>

#include "format/NumberFormat.h"
#include "format/UnitConverter.h"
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

// What a typed value is called in a message.
const char* NameOf(AlignmentSetup::Value value) {
  switch (value) {
    case AlignmentSetup::Value::Speed: return "The speed";
    case AlignmentSetup::Value::CouplingDiameter: return "The coupling diameter";
    case AlignmentSetup::Value::FrontVerticalTarget: return "The front feet's vertical target";
    case AlignmentSetup::Value::RearVerticalTarget: return "The rear feet's vertical target";
    case AlignmentSetup::Value::FrontHorizontalTarget: return "The front feet's horizontal target";
    case AlignmentSetup::Value::RearHorizontalTarget: return "The rear feet's horizontal target";
  }
  return "";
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
  return ReadNumber(s->GetString(KeyOf(value))).value_or(Default(value));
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


NumberField AlignmentSetup::FieldOf(Value value, bool inch) {
  // Diameters are typed in mm or inches like the machine distances, targets in mm or mils.
  switch (value) {
    case Value::Speed: return {NameOf(value), kSlowestRpm, kFastestRpm, "rpm"};
    case Value::CouplingDiameter: {
      const double perTyped = inch ? UnitConverter::kMillimetresPerInch : 1;
      return {NameOf(value), kSmallestCouplingMm / perTyped, kLargestCouplingMm / perTyped, inch ? "in" : "mm"};
    }
    default: {
      const double perTyped = inch ? UnitConverter::kMillimetresPerInch / 1000 : 1;
      return {NameOf(value), -kLargestTargetMm / perTyped, kLargestTargetMm / perTyped, inch ? "mils" : "mm"};
    }
  }
}

AlignmentSetup::Typed AlignmentSetup::Check(Value value, const std::string& typed, bool inch) {
  const TypedNumber number = ParseTypedNumber(typed, FieldOf(value, inch));
  if (!number.value) return {std::nullopt, number.refusal + "; the old value stays."};
  if (value == Value::Speed) return {*number.value, ""};
  const double perTyped = !inch ? 1
                          : value == Value::CouplingDiameter ? UnitConverter::kMillimetresPerInch
                                                             : UnitConverter::kMillimetresPerInch / 1000;
  return {*number.value * perTyped, ""};
}

std::string AlignmentSetup::DimensionsRefusal(const alignment::Dimensions& d) {
  if (alignment::Usable(d)) return "";
  return d.c2m > d.s2m ? "C2M is longer than S2M: the coupling lies between the units, so C2M is at most S2M."
                       : "Enter the machine dimensions first.";
}

}  // namespace tx
