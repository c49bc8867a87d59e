#include "programs/sensor_display/SensorDisplayBase.h"

#include <limits>

#include "frame/AppView.h"
#include "frame/widgets/DisplaySelection.h"
#include "frame/widgets/ZelmoSensorValue.h"
#include "frame/widgets/ZelmoSensorValuesBox.h"
#include "link/BtNameFilter.h"
#include "format/NumberFormat.h"
#include "lists/SaveContext.h"
#include "format/UnitConverter.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "programs/ListViews.h"
#include "sensors/PenDataSampler.h"

namespace tx {
namespace {

void SetActive(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// ---------------------------------------------------------------- entering and leaving

void SensorDisplayBase::Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings,
                              tx::SensorDataSampler* sampler, int startViewId) {
  AppState::Enter(camera, cameraTarget, settings, sampler, startViewId);
  if (list) {
    list->Settings = settings;
    list->formatstring = DisplayFormat();
    list->displaySelection = displaySelection;
  }
  Subscribe();
  if (DrawerClosed()) StartLoop();
  BuildBoxes();
  FinishEnter();
}

void SensorDisplayBase::Exit() {
  StopLoop();
  Unsubscribe();
  FinishExit();
  AppState::Exit();
}

void SensorDisplayBase::OnDestroy() { Unsubscribe(); }

void SensorDisplayBase::Subscribe() {
  if (tx::SensorDataSampler* sampler = sensorDataSampler.get()) {
    sampler->OnUpdatedValue.Add(this, &SensorDisplayBase::OnUpdatedValue);
    subscribedSampler_ = sampler;
  }
  if (Settings) {
    Settings->OnChangedSettings.Add(this, &SensorDisplayBase::onChangedSettings);
    subscribedSettings_ = Settings;
  }
}

void SensorDisplayBase::Unsubscribe() {
  if (tx::SensorDataSampler* sampler = subscribedSampler_.get())
    sampler->OnUpdatedValue.Remove(this, &SensorDisplayBase::OnUpdatedValue);
  if (SettingsModel* settings = subscribedSettings_.get())
    settings->OnChangedSettings.Remove(this, &SensorDisplayBase::onChangedSettings);
  subscribedSampler_.reset();
  subscribedSettings_.reset();
}

void SensorDisplayBase::BuildBoxes() {
  if (ValuesPanel) {
    for (const auto& child : ValuesPanel->children()) {
      child->SetActive(false);  // gone at once; destroyed at the end of the frame
      engine().Destroy(child.get());
    }
  }
  displaySelection.reset();
  Sensors.clear();
  tx::SensorDataSampler* sampler = sensorDataSampler.get();
  if (!sampler || !ValuesPanel || !SensorValuesBoxTemplate || !SensorValuesTemplate) return;

  const std::vector<tx::SensorDataSampler::SensorValues> entries = sampler->GetSensorValues(1);
  isPenSampler = dynamic_cast<PenDataSampler*>(sampler) != nullptr;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    SceneObject* boxObject = engine().Instantiate(SensorValuesBoxTemplate, ValuesPanel.get());
    auto* box = boxObject ? boxObject->GetComponent<ZelmoSensorValuesBox>() : nullptr;
    if (!box) {
      Log::Warning("The value box template makes no value box");
      return;
    }
    if (box->SensorName) box->SensorName->SetText(BoxCaption(entry.SensorName));
    NameListColumn(i, entries.size(), entry.SensorName);
    for (const Sensor::SensorValue& value : entry.Values) {
      SceneObject* rowObject = engine().Instantiate(SensorValuesTemplate, &box->sceneObject());
      auto* row = rowObject ? rowObject->GetComponent<ZelmoSensorValue>() : nullptr;
      if (!row) continue;
      SetUpValueRow(*row, value);
      if (row->Unit) row->Unit->sceneObject().SetActive(false);
      box->SensorValues.emplace_back(row);
    }
    twoSensorsConnected = i + 1 == 2;
    if (twoSensorsConnected && UsesSelector(i) && DisplaySelectionTemplate) {
      displaySelection = engine().Instantiate(DisplaySelectionTemplate, &box->sceneObject());
      if (list) list->displaySelection = displaySelection;
    }
    Sensors.emplace_back(box);
  }
}

// ---------------------------------------------------------------- views

void SensorDisplayBase::OnViewFinished(int id) {
  AppState::OnViewFinished(id);
  if (!Enabled) return;
  FollowListViews(*this, id, listbuttonclicked);
}

// ---------------------------------------------------------------- buttons

void SensorDisplayBase::SetButtonStates() {
  SetActive(ZeroButton, !isZeroed);
  SetActive(UnzeroButton, isZeroed);
  if (HalfButton) HalfButton->sceneObject().SetActive(isZeroed && !isHalved);
}

void SensorDisplayBase::zero() {
  AppState::zero();
  SetButtonStates();
}

void SensorDisplayBase::unzero() {
  AppState::unzero();
  AppState::unhalf();
  SetButtonStates();
}

void SensorDisplayBase::Half() {
  AppState::Half();
  SetButtonStates();
}

void SensorDisplayBase::OnMeasureButtonClicked() {
  ShowMeasureControls(false);
  sampleCounter = 0;
  sampling = true;
  SetActive(WaitSpinner, true);
}

void SensorDisplayBase::ShowMeasureControls(bool shown) { SetActive(MeasureButton, shown); }

void SensorDisplayBase::OnListButtonClicked() {
  if (list) {
    if (Selector() && list->PPHeader) list->PPHeader->SetText(ListHeader());
    list->RedrawList();
  }
  listbuttonclicked = true;
  if (AppView* view = CurrentView.get()) view->Finish();
}

std::string SensorDisplayBase::ListHeader() const { return Selector()->GetSelection(); }

// ---------------------------------------------------------------- live values

void SensorDisplayBase::OnUpdatedValue() {
  const AppView* view = CurrentView.get();
  tx::SensorDataSampler* sampler = sensorDataSampler.get();
  if (!view || !view->Enabled || !sampler) return;
  const std::vector<tx::SensorDataSampler::SensorValues> entries = sampler->GetSensorValues(1);
  const std::size_t n = entries.size();
  const DisplaySelection* selector = Selector();
  if (n > 1 && UsesSelector(1) && !selector) {
    Log::Error("wen- Unable to get DisplaySelection-component from displaySelection-object(" +
               (displaySelection ? displaySelection->name() : std::string("null")) + ") .");
    return;
  }
  for (std::size_t k = 0; k < n && k < Sensors.size(); ++k) {
    ZelmoSensorValuesBox* box = Sensors[k].get();
    if (!box) continue;
    const auto& values = entries[k].Values;
    for (std::size_t j = 0; j < values.size() && j < box->SensorValues.size(); ++j) {
      ZelmoSensorValue* row = box->SensorValues[j].get();
      if (!row || !row->Value) continue;
      const bool combined = k == 1 && UsesSelector(1);
      const float p1 = j < entries[0].Values.size() ? entries[0].Values[j].Value : std::numeric_limits<float>::quiet_NaN();
      row->Value->SetText(combined ? LengthText(selector->GetValue(p1, values[j].Value)) : ValueText(values[j]));
    }
  }
  if (!sampling) return;
  ++sampleCounter;
  if (sampleCounter > static_cast<int>(n) * requiredSamples) {
    sampling = false;
    sampleCounter = 0;
    ShowMeasureControls(true);
    SetActive(WaitSpinner, false);
    addMeasurementToList();
  }
}

std::string SensorDisplayBase::LengthText(double millimetres) const {
  return FormatNumber(UnitConverter::mm2mils(millimetres, Unit()), DisplayFormat());
}

std::string SensorDisplayBase::ValueText(const Sensor::SensorValue& value) const { return LengthText(value.Value); }

void SensorDisplayBase::addMeasurementToList() {
  tx::SensorDataSampler* sampler = sensorDataSampler.get();
  if (!list || !sampler) return;
  list->AddMeasurementToList({LocalNow(engine()), isZeroed ? "REL" : "ABS", sampler->GetSensorValues(requiredSamples)});
}

void SensorDisplayBase::onChangedSettings() {
  if (DrawerClosed())
    StartLoop();
  else
    StopLoop();
}

// ---------------------------------------------------------------- what the two displays differ in

std::string SensorDisplayBase::BoxCaption(const std::string& sensorName) const {
  return BtNameFilter::GetShortName(sensorName);
}

void SensorDisplayBase::NameListColumn(std::size_t i, std::size_t count, const std::string& sensorName) {
  if (!list || i > 1) return;
  const Ref<Text>& column = i == 0 ? list->Sensor1Name : list->Sensor2Name;
  if (column) column->SetText("d " + BtNameFilter::GetShortName(sensorName));
}

void SensorDisplayBase::SetUpValueRow(ZelmoSensorValue& row, const Sensor::SensorValue& value) {
  if (SceneObject* symbol = AngleSymbol(row)) symbol->SetActive(false);
  if (row.Label) row.Label->SetText(value.Label);
}

bool SensorDisplayBase::UsesSelector(std::size_t k) const { return k == 1; }

// ---------------------------------------------------------------- helpers

SceneObject* SensorDisplayBase::AngleSymbol(ZelmoSensorValue& row) {
  SceneObject* first = row.sceneObject().child(0);
  return first ? first->child(0) : nullptr;
}

SettingsModel::UnitSettings SensorDisplayBase::Unit() const {
  return Settings ? Settings->unitSettings() : SettingsModel::UnitSettings::UNSET;
}

DisplaySelection* SensorDisplayBase::Selector() const {
  return displaySelection ? displaySelection->GetComponent<DisplaySelection>() : nullptr;
}

}  // namespace tx
