/*
 * Shows machine distances and lets the user change them one at a time. EditButtonOnClick notes the
 * distance and enables the keyboard; OnKeyboardFinished then parses the text and either stores
 * millimetres in the model or explains the refusal. Shown values are read back from the model, so
 * the panel keeps no copy. The settings listener comes and goes with enabling, while the keyboard
 * listener is added at the first edit and stays until destruction.
 */
#include "programs/machine_dimensions/MachineDimensionsPanel.h"

#include <charconv>
#include <cmath>

#include "frame/widgets/NativeKeyboardController.h"
#include "format/DoubleExtension.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace tx {
namespace {

bool Inches(SettingsModel::UnitSettings unit) { return unit == SettingsModel::UnitSettings::inch; }

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// The whole text has to be one number. In inches "1,5" becomes 1.5 and then 38.1 mm. "1.5x" is
// refused because parsing stops before the end, and so is "1,234.5", whose comma stays since there
// is a point as well.
MachineDimensionsPanel::Entry MachineDimensionsPanel::ParseEntry(const std::string& text,
                                                                 SettingsModel::UnitSettings unit) {
  std::string number = Trimmed(text);
  // A decimal comma, as many keyboards offer it, reads as the point.
  if (const auto comma = number.find(','); comma != std::string::npos && number.find('.') == std::string::npos)
    number[comma] = '.';
  // std::from_chars doesn't accept a leading plus sign.
  if (!number.empty() && number.front() == '+') number.erase(0, 1);
  double value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The finite check is needed because from_chars also reads "inf" and "nan" as values.
  if (number.empty() || ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
    return {std::nullopt, "“" + Trimmed(text) + "” is not a number"};
  if (value <= 0) return {std::nullopt, "a distance must be more than 0"};
  const double mm = Inches(unit) ? value * kMillimetresPerInch : value;
  return {static_cast<float>(mm), {}};
}

std::string MachineDimensionsPanel::Shown(float millimetres, SettingsModel::UnitSettings unit) {
  return Inches(unit) ? DoubleExtension::ToStringWithNaNCheck(millimetres / kMillimetresPerInch, "0.00", "-----")
                      : DoubleExtension::ToStringWithNaNCheck(millimetres, "0.0", "-----");
}

// Without settings the unit is UNSET, which Inches() treats as millimetres.
SettingsModel::UnitSettings MachineDimensionsPanel::Unit() const {
  return Settings ? Settings->unitSettings() : SettingsModel::UnitSettings::UNSET;
}

void MachineDimensionsPanel::Open() {
  if (Message) Message->SetText("");
  sceneObject().SetActive(true);
  Refresh();
}

void MachineDimensionsPanel::Close() {
  // An entry still open must not outlast the panel it belongs to.
  if (NativeKeyboardController* k = keyboard.get()) k->SetEnabled(false);
  sceneObject().SetActive(false);
}

void MachineDimensionsPanel::SetMeaning(Distance distance, const std::string& meaning) {
  for (const Row& row : Rows)
    if (row.distance == distance && row.meaning) row.meaning->SetText(meaning);
}

void MachineDimensionsPanel::Refresh() {
  if (UnitLabel) UnitLabel->SetText(Inches(Unit()) ? "[in]" : "[mm]");
  const UserInputDataModel* input = UserInput.get();
  // Without a model each row gets NaN and so shows dashes.
  for (const Row& row : Rows)
    if (Text* value = row.value.get()) value->SetText(Shown(input ? input->Get(row.distance) : NAN, Unit()));
}

// With no rows listed this is true as soon as there is a model.
bool MachineDimensionsPanel::Complete() const {
  const UserInputDataModel* input = UserInput.get();
  if (!input) return false;
  for (const Row& row : Rows)
    if (std::isnan(input->Get(row.distance))) return false;
  return true;
}

void MachineDimensionsPanel::EditButtonOnClick(Distance distance) {
  NativeKeyboardController* k = keyboard.get();
  if (!k || !UserInput) return;
  editing_ = distance;
  const float now = UserInput->Get(distance);
  // An unset distance starts from an empty text; the dashes shown for it would be refused as a
  // number.
  k->DefaultText = std::isnan(now) ? std::string() : Shown(now, Unit());
  // Added just once, since a second listener would handle each finished entry twice.
  if (!listeningKeyboard_) {
    k->OnFinished.Add(this, &MachineDimensionsPanel::OnKeyboardFinished);
    listeningKeyboard_ = k;
  }
  k->SetEnabled(true);
}

void MachineDimensionsPanel::OnKeyboardFinished(const std::optional<std::string>& text) {
  // Taking the distance out ends the edit whatever the outcome, so a further finish without a new
  // edit changes nothing. No text means there is nothing to store.
  const std::optional<Distance> distance = std::exchange(editing_, std::nullopt);
  if (!text || !distance || !UserInput) return;
  const Entry entry = ParseEntry(*text, Unit());
  const std::string name = UserInputDataModel::NameOf(*distance);
  if (!entry.millimetres) {
    const float old = UserInput->Get(*distance);
    const std::string kept = std::isnan(old) ? name + " stays unset"
                                             : name + " stays " + Shown(old, Unit()) + (Inches(Unit()) ? " in" : " mm");
    if (Message) Message->SetText(name + ": " + entry.refusal + "; " + kept + ".");
    return;
  }
  UserInput->Set(*distance, *entry.millimetres);
  if (Message) Message->SetText("");
  Refresh();
}

void MachineDimensionsPanel::OnEnable() {
  // While Settings is empty nothing is added, and the next enabling tries again.
  if (SettingsModel* settings = Settings.get(); settings && !listeningSettings_) {
    settings->OnChangedSettings.Add(this, &MachineDimensionsPanel::Refresh);
    listeningSettings_ = settings;
  }
}

void MachineDimensionsPanel::OnDisable() {
  // Removes from the object that was subscribed to, even if Settings has been pointed at another
  // one since.
  if (SettingsModel* settings = listeningSettings_.get())
    settings->OnChangedSettings.Remove(this, &MachineDimensionsPanel::Refresh);
  listeningSettings_.reset();
}

void MachineDimensionsPanel::OnDestroy() { StopListening(); }

// May run after OnDisable or twice: the emptied references turn the repeated steps into nothing.
void MachineDimensionsPanel::StopListening() {
  OnDisable();
  if (NativeKeyboardController* k = listeningKeyboard_.get())
    k->OnFinished.Remove(this, &MachineDimensionsPanel::OnKeyboardFinished);
  listeningKeyboard_.reset();
}

}  // namespace tx
