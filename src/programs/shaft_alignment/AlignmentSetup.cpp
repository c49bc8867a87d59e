#include "programs/shaft_alignment/AlignmentSetup.h"

#include <charconv>
#include <cmath>

#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "programs/machine_dimensions/MachineDimensionsPanel.h"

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

std::optional<double> ParseNumber(const std::string& text) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A typed text quoted in a message, cut short so that the message stays on its line.
std::string Echo(const std::string& typed) {
  constexpr std::size_t kLongest = 20;
  if (typed.size() <= kLongest) return typed;
  std::size_t cut = kLongest;
  while (cut > 0 && (static_cast<unsigned char>(typed[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return typed.substr(0, cut) + "…";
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
  return store_ ? store_ : engine().services().Get<SettingsStore>();
}

double AlignmentSetup::Get(Value value) const {
  SettingsStore* s = store();
  if (!s || !s->HasKey(KeyOf(value))) return Default(value);
  const std::string text = s->GetString(KeyOf(value));
  double number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(number) ? number : Default(value);
}

void AlignmentSetup::Set(Value value, double number) {
  if (SettingsStore* s = store()) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
    if (ec == std::errc()) s->SetString(KeyOf(value), std::string(buffer, end));
  }
  OnSetupChanged.Raise();
}

alignment::Fixed AlignmentSetup::FixedMachine() const {
  SettingsStore* s = store();
  return s && s->GetInt(kFixedKey, 0) == 1 ? alignment::Fixed::M : alignment::Fixed::S;
}

void AlignmentSetup::FixedMachine(alignment::Fixed fixed) {
  if (SettingsStore* s = store()) s->SetInt(kFixedKey, fixed == alignment::Fixed::M ? 1 : 0);
  OnSetupChanged.Raise();
}


AlignmentSetup::Typed AlignmentSetup::Check(Value value, const std::string& typed, bool inch) {
  const auto number = ParseNumber(typed);
  const char* name = value == Value::Speed              ? "The speed"
                     : value == Value::CouplingDiameter ? "The coupling diameter"
                                                        : "A target";
  if (!number) return {std::nullopt, std::string(name) + ": “" + Echo(typed) + "” is not a number; the old value stays."};
  double stored = *number;
  if (value == Value::Speed) {
    if (stored <= 0 || stored > 100000)
      return {std::nullopt, "The speed must be more than 0 and at most 100000 rpm; the old value stays."};
  } else {
    // Diameters in mm or inches like the machine distances, targets in mm or mils.
    stored = value == Value::CouplingDiameter ? (inch ? stored * MachineDimensionsPanel::kMillimetresPerInch : stored)
                                              : (inch ? stored * MachineDimensionsPanel::kMillimetresPerInch / 1000 : stored);
    if (value == Value::CouplingDiameter && stored <= 0)
      return {std::nullopt, "The coupling diameter must be more than zero; the old value stays."};
    if (value != Value::CouplingDiameter && std::fabs(stored) > 5)
      return {std::nullopt, "A thermal-growth target lies within 5 mm; the old value stays."};
  }
  return {stored, ""};
}

std::string AlignmentSetup::DimensionsRefusal(const alignment::Dimensions& d) {
  if (alignment::Usable(d)) return "";
  return d.c2m > d.s2m ? "C2M is longer than S2M: the coupling lies between the units, so C2M is at most S2M."
                       : "Enter the machine dimensions first.";
}

}  // namespace tx
