#include "programs/sensor_display/SensorDisplay.h"

#include "frame/widgets/DisplaySelection.h"
#include "frame/widgets/ZelmoSensorValue.h"
#include "link/BtNameFilter.h"
#include "format/DoubleExtension.h"
#include "format/NumberFormat.h"
#include "format/UnitConverter.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "sensors/LevelDataSampler.h"
#include "sensors/PenDataSampler.h"
#include "sensors/TwoAxisTdDataSampler.h"

namespace tx {
void SensorDisplay::FinishEnter() {
  SetButtonStates();
  // Applies the current settings at once, since a change event may not come while the display is
  // open.
  onChangedSettings();
}

void SensorDisplay::FinishExit() {
  if (list) list->ResetMeasurementList();
  unzero();
  unhalf();
}

void SensorDisplay::onChangedSettings() {
  const bool mm = Unit() == SettingsModel::UnitSettings::mm;
  // Level sensors read an inclination, a length per metre.
  const bool level = dynamic_cast<const LevelDataSampler*>(sensorDataSampler.get()) != nullptr;
  // Any unit other than mm is captioned as mils. A level sensor in mm gives "[mm/m]", a pen in
  // inches "[mils]".
  const std::string caption = std::string(mm ? "[mm" : "[mils") + (level ? "/m]" : "]");
  if (UnitLabel) UnitLabel->SetText(caption);
  if (ListUnitLabel) ListUnitLabel->SetText(caption);
  const tx::SensorDataSampler* sampler = sensorDataSampler.get();
  if (dynamic_cast<const PenDataSampler*>(sampler))
    _formatstring = mm ? _mmPenFormatstring : _inchPenFormatstring;
  else if (dynamic_cast<const TwoAxisTdDataSampler*>(sampler))
    _formatstring = mm ? _mmTwoAxisformatstring : _inchTwoAxisformatstring;
  else
    _formatstring = mm ? _mmformatstring : _inchformatstring;
  // The base part starts or stops the loop, depending on the settings drawer.
  SensorDisplayBase::onChangedSettings();
}

// ---------------------------------------------------------------- buttons

void SensorDisplay::SetButtonStates() {
  if (ZeroButton) ZeroButton->SetActive(!isZeroed);
  if (UnzeroButton) UnzeroButton->SetActive(isZeroed);
  if (HalfButton) {
    HalfButton->sceneObject().SetActive(isZeroed);
    // Once halved, the button stays visible but cannot be pressed, so halving is not applied
    // twice.
    HalfButton->SetInteractable(isZeroed && !isHalved);
  }
  if (RelativeLabel) RelativeLabel->SetText(!isZeroed ? "" : isHalved ? "REL \u00BD" : "REL");
}

void SensorDisplay::ShowMeasureControls(bool shown) {
  SensorDisplayBase::ShowMeasureControls(shown);
  // Keeps the settings out of reach while a measurement is collecting samples.
  if (SettingsButton) SettingsButton->SetActive(shown);
}

std::string SensorDisplay::ListHeader() const {
  // Must be called only with a selector present; OnListButtonClicked checks that first. The header
  // stays empty unless a combined selection is active and the list holds two sensors.
  const DisplaySelection* selector = Selector();
  const bool combined = selector->selection != DisplaySelection::DisplaySelections::PP;
  return combined && list && list->TwoSensors() ? selector->GetSelection() : std::string();
}

// ---------------------------------------------------------------- boxes and values

std::string SensorDisplay::BoxCaption(const std::string& sensorName) const {
  return BtNameFilter::GetLongName(sensorName);
}

std::string SensorDisplay::ColumnName(const std::string& sensorName) const {
  return BtNameFilter::GetLongName(sensorName);
}

void SensorDisplay::NameListColumn(std::size_t i, std::size_t count, const std::string& sensorName) {
  if (!list) return;
  if (i == 0 && list->Sensor1Name) list->Sensor1Name->SetText(ColumnName(sensorName));
  if (!list->Sensor2Name) return;
  list->Sensor2Name->SetText(count > 1 ? ColumnName(sensorName) : std::string());
  // With a single sensor the second column's title is emptied and hidden.
  list->Sensor2Name->sceneObject().SetActive(count > 1);
}

void SensorDisplay::SetUpValueRow(ZelmoSensorValue& row, const Sensor::SensorValue& value) {
  const bool angle = value.Label.find('R') != std::string::npos;
  if (SceneObject* symbol = AngleSymbol(row)) symbol->SetActive(angle);
  // The symbol takes the place of the letter, so an angle row has no text caption.
  if (row.Label) row.Label->SetText(angle ? std::string() : value.Label);
}

bool SensorDisplay::UsesSelector(std::size_t k) const { return k == 1 && isPenSampler; }

std::string SensorDisplay::LengthText(double millimetres) const {
  // A disconnected device's values arrive as NaN and show as five dashes.
  return DoubleExtension::ToStringWithNaNCheck(UnitConverter::mm2mils(millimetres, Unit()), _formatstring, "-----");
}

std::string SensorDisplay::ValueText(const Sensor::SensorValue& value) const {
  if (value.Label == "R") return DoubleExtension::ToStringWithNaNCheck(value.Value, angleformatstring, "-----");
  return LengthText(value.Value);
}

}  // namespace tx
