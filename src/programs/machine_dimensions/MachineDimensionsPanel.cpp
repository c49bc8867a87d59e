#include "programs/machine_dimensions/MachineDimensionsPanel.h"

#include <cmath>

#include "frame/widgets/NativeKeyboardController.h"
#include "format/DoubleExtension.h"
#include "format/TypedNumber.h"
#include "format/UnitConverter.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace tx {
namespace {

bool Inches(SettingsModel::UnitSettings unit) { return unit == SettingsModel::UnitSettings::inch; }

}  // namespace

MachineDimensionsPanel::Entry MachineDimensionsPanel::ParseEntry(const std::string& name, const std::string& text,
                                                                 SettingsModel::UnitSettings unit) {
  const double perTyped = Inches(unit) ? UnitConverter::kMillimetresPerInch : 1;
  const TypedNumber typed =
      ParseTypedNumber(text, {name, kShortestMm / perTyped, kLongestMm / perTyped, Inches(unit) ? "in" : "mm"});
  if (!typed.value) return {std::nullopt, typed.refusal};
  return {static_cast<float>(*typed.value * perTyped), {}};
}

std::string MachineDimensionsPanel::Shown(float millimetres, SettingsModel::UnitSettings unit) {
  return Inches(unit) ? DoubleExtension::ToStringWithNaNCheck(millimetres / UnitConverter::kMillimetresPerInch, "0.00", "-----")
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
  const std::optional<Distance> distance = std::exchange(editing_, std::nullopt);
  if (!text || !distance || !UserInput) return;
  const std::string name = UserInputDataModel::NameOf(*distance);
  const Entry entry = ParseEntry(name, *text, Unit());
  if (!entry.millimetres) {
    const float old = UserInput->Get(*distance);
    const std::string kept = std::isnan(old) ? name + " stays unset"
                                             : name + " stays " + Shown(old, Unit()) + (Inches(Unit()) ? " in" : " mm");
    if (Message) Message->SetText(entry.refusal + "; " + kept + ".");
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
