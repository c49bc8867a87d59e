#include "programs/sensor_display/SensorDisplayBase.h"

#include <algorithm>
#include <limits>
#include <optional>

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

// Accepts an unset reference, so a scene may leave out optional widgets.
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
  // The loop runs only while the settings drawer is closed; onChangedSettings keeps to the same
  // rule.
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

// Covers destruction without a preceding Exit. After an Exit it does nothing, because the
// remembered references are already reset.
void SensorDisplayBase::OnDestroy() { Unsubscribe(); }

void SensorDisplayBase::Subscribe() {
  if (tx::SensorDataSampler* sampler = sensorDataSampler.get()) {
    sampler->OnUpdatedValue.Add(this, &SensorDisplayBase::OnUpdatedValue);
    // Remembers the object actually subscribed to, so that Unsubscribe removes the listener from
    // it even if sensorDataSampler has been replaced since.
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
  boxDevices_.clear();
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
    boxDevices_.push_back({entry.SensorName, entry.Values});
    for (const Sensor::SensorValue& value : entry.Values) {
      SceneObject* rowObject = engine().Instantiate(SensorValuesTemplate, &box->sceneObject());
      auto* row = rowObject ? rowObject->GetComponent<ZelmoSensorValue>() : nullptr;
      if (!row) continue;
      rowObject->SetName(value.Label);  // Sensor1/Y, Sensor1/X, Sensor1/R: each row its own path
      SetUpValueRow(*row, value);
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
  // Checked after the base class has handled the view; a state that is no longer enabled must not
  // move between its views.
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
  // Halving applies to a zeroed display, so leaving the relative mode drops it as well.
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
  measureStartedAt_ = engine().time().time();
  SetActive(WaitSpinner, true);
  if (MeasureMessage) MeasureMessage->SetText("");
  (void)WaitForSilentUnit();
}

// A silent unit's readings are not live: the measurement counts none of them and starts its
// count anew once the unit answers again (within kMeasureSeconds), saying what it waits for.
bool SensorDisplayBase::WaitForSilentUnit() {
  const tx::SensorDataSampler* sampler = sensorDataSampler.get();
  const Sensor* silent = sampler ? sampler->SilentSensor() : nullptr;
  if (!silent) return false;
  sampleCounter = 0;
  if (MeasureMessage) MeasureMessage->SetText("Waiting. " + sampler->NoReadingHint(silent, BoxCaption(silent->btName)));
  return true;
}

// Common end of a completed and a failed measurement. The controls come back in both cases; an
// empty reason clears the message.
void SensorDisplayBase::EndMeasurement(const std::string& why) {
  sampling = false;
  sampleCounter = 0;
  ShowMeasureControls(true);
  SetActive(WaitSpinner, false);
  if (MeasureMessage) MeasureMessage->SetText(why);
}

void SensorDisplayBase::ShowMeasureControls(bool shown) { SetActive(MeasureButton, shown); }

void SensorDisplayBase::OnListButtonClicked() {
  if (list) {
    if (Selector() && list->PPHeader) list->PPHeader->SetText(ListHeader());
    // Redrawn before the view changes, so the list opens with its current contents.
    list->RedrawList();
  }
  // Set before the view is finished, because OnViewFinished passes this flag on to choose the next
  // view.
  listbuttonclicked = true;
  if (AppView* view = CurrentView.get()) view->Finish();
}

// Needs a selector; the caller checks for one first.
std::string SensorDisplayBase::ListHeader() const { return Selector()->GetSelection(); }

// ---------------------------------------------------------------- live values

void SensorDisplayBase::OnUpdatedValue() {
  const std::optional<std::size_t> n = DrawValues();
  if (!n || !sampling) return;
  if (WaitForSilentUnit()) return;
  if (MeasureMessage && sampleCounter == 0) MeasureMessage->SetText("");
  ++sampleCounter;
  if (sampleCounter > static_cast<int>(*n) * requiredSamples) {
    EndMeasurement("");
    addMeasurementToList();
  }
}

std::optional<std::size_t> SensorDisplayBase::DrawValues() {
  const AppView* view = CurrentView.get();
  tx::SensorDataSampler* sampler = sensorDataSampler.get();
  if (!view || !view->Enabled || !sampler) return std::nullopt;
  const std::vector<tx::SensorDataSampler::SensorValues> entries = EntriesByBox(sampler->GetSensorValues(1));
  const std::size_t n = entries.size();
  const DisplaySelection* selector = Selector();
  if (n > 1 && UsesSelector(1) && !selector) {
    Log::Error("wen- Unable to get DisplaySelection-component from displaySelection-object(" +
               (displaySelection ? displaySelection->name() : std::string("null")) + ") .");
    return std::nullopt;
  }
  for (std::size_t k = 0; k < n && k < Sensors.size(); ++k) {
    ZelmoSensorValuesBox* box = Sensors[k].get();
    if (!box) continue;
    ShowSilence(*box, boxDevices_[k].name, entries[k].NoReply);
    const auto& values = entries[k].Values;
    for (std::size_t j = 0; j < values.size() && j < box->SensorValues.size(); ++j) {
      ZelmoSensorValue* row = box->SensorValues[j].get();
      if (!row || !row->Value) continue;
      const bool combined = k == 1 && UsesSelector(1);
      const float p1 = j < entries[0].Values.size() ? entries[0].Values[j].Value : std::numeric_limits<float>::quiet_NaN();
      row->Value->SetText(combined ? LengthText(selector->GetValue(p1, values[j].Value)) : ValueText(values[j]));
      if (combined && row->Label) row->Label->SetText(selector->RowCaption());
      if (combined && box->SensorName) box->SensorName->SetText(selector->BoxCaption(BoxCaption(entries[k].SensorName)));
      if (row->Unit) row->Unit->SetText(UnitText(values[j]));
    }
  }
  return n;
}

// A silent unit's box says "no reply" beside its name and dims its rows, which show no number.
void SensorDisplayBase::ShowSilence(ZelmoSensorValuesBox& box, const std::string& device, bool silent) {
  if (box.SensorName) box.SensorName->SetText(BoxCaption(device) + (silent ? "  no reply" : ""));
  for (const Ref<ZelmoSensorValue>& row : box.SensorValues)
    if (row && row->Value) row->Value->SetColor(row->Value->color().WithAlpha(silent ? kSilentAlpha : 1.0f));
}

// Orders the readings by box in two passes. Boxes first keep their own device if it is still
// linked; then a linked device without a box takes the first free one, and boxes still free get
// NaN values. With boxes A and B, if B drops out and C connects, A stays first and C takes over
// B's box.
std::vector<SensorDataSampler::SensorValues> SensorDisplayBase::EntriesByBox(
    std::vector<tx::SensorDataSampler::SensorValues> entries) {
  const auto gone = [](const std::string& name) { return name.empty() || name == SensorDataSampler::kMissingSensorName; };
  const auto find = [&entries](const std::string& name) {
    return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.SensorName == name; });
  };
  std::vector<bool> claimed(entries.size(), false);
  std::vector<int> entryOfBox(boxDevices_.size(), -1);
  for (std::size_t i = 0; i < boxDevices_.size(); ++i) {
    if (gone(boxDevices_[i].name)) continue;
    // A device may still be listed although its link is down, so being found is not enough to keep
    // the box.
    if (const auto it = find(boxDevices_[i].name); it != entries.end() && Linked(it->SensorName)) {
      entryOfBox[i] = static_cast<int>(it - entries.begin());
      claimed[static_cast<std::size_t>(entryOfBox[i])] = true;
    }
  }
  // A device that no box has yet takes the first box whose device is gone.
  for (std::size_t e = 0; e < entries.size(); ++e) {
    if (claimed[e] || gone(entries[e].SensorName) || !Linked(entries[e].SensorName)) continue;
    for (std::size_t i = 0; i < boxDevices_.size(); ++i) {
      if (entryOfBox[i] >= 0) continue;
      entryOfBox[i] = static_cast<int>(e);
      // The new name is stored, so from the next call on the first pass finds this device in its
      // box.
      boxDevices_[i].name = entries[e].SensorName;
      if (ZelmoSensorValuesBox* box = i < Sensors.size() ? Sensors[i].get() : nullptr; box && box->SensorName)
        box->SensorName->SetText(BoxCaption(boxDevices_[i].name));
      NameListColumn(i, boxDevices_.size(), boxDevices_[i].name);
      break;
    }
  }
  std::vector<tx::SensorDataSampler::SensorValues> byBox;
  for (std::size_t i = 0; i < boxDevices_.size(); ++i) {
    if (entryOfBox[i] >= 0) {
      byBox.push_back(entries[static_cast<std::size_t>(entryOfBox[i])]);
      continue;
    }
    // Built from the stored shape, so the result has an entry for each box and every row has a
    // value to show.
    tx::SensorDataSampler::SensorValues missing{SensorDataSampler::kMissingSensorName, boxDevices_[i].shape};
    for (Sensor::SensorValue& value : missing.Values) value.Value = std::numeric_limits<float>::quiet_NaN();
    byBox.push_back(std::move(missing));
  }
  return byBox;
}

void SensorDisplayBase::Update() {
  if (!Enabled) return;
  // A box whose device's link went or came back shows so at once, not at the next reading.
  std::vector<bool> linked;
  for (const BoxDevice& box : boxDevices_) linked.push_back(Linked(box.name));
  if (linked != linked_) {
    linked_ = std::move(linked);
    (void)DrawValues();
  }
  if (!sampling) return;
  // A measurement needs all boxes' devices, so it ends as soon as one link is down, naming that
  // device.
  for (std::size_t i = 0; i < boxDevices_.size(); ++i)
    if (!Linked(boxDevices_[i].name)) {
      EndMeasurement("No measurement: " + BoxCaption(boxDevices_[i].name) + " is not connected");
      return;
    }
  // Time left until the limit. Started at 100 with a limit of 10, at 104 there are 6 seconds left.
  const double left = measureStartedAt_ + kMeasureSeconds - engine().time().time();
  if (left < 0) EndMeasurement("No measurement: the sensors did not answer in time");
  else engine().WakeIn(left);
}

const Sensor* SensorDisplayBase::SlotOf(const std::string& device) const {
  const tx::SensorDataSampler* sampler = sensorDataSampler.get();
  // An empty name matches no slot, even one whose own name is empty.
  if (sampler && !device.empty())
    for (const Sensor* s : {sampler->Sensor1(), sampler->Sensor2()})
      if (s && s->btName == device) return s;
  return nullptr;
}

bool SensorDisplayBase::Linked(const std::string& device) const {
  const Sensor* slot = SlotOf(device);
  // A device in neither of the sampler's two slots counts as not linked.
  return slot && slot->isConnected();
}

std::string SensorDisplayBase::LengthText(double millimetres) const {
  return FormatNumber(UnitConverter::mm2mils(millimetres, Unit()), DisplayFormat());
}

std::string SensorDisplayBase::ValueText(const Sensor::SensorValue& value) const { return LengthText(value.Value); }

std::string SensorDisplayBase::UnitText(const Sensor::SensorValue& value) const {
  if (value.Label == "R") return "\u00B0";
  return UnitConverter::LengthUnit(Unit(), value.Unit.ends_with("/m"));
}

void SensorDisplayBase::addMeasurementToList() {
  tx::SensorDataSampler* sampler = sensorDataSampler.get();
  if (!list || !sampler) return;
  // Fetches the readings again, over requiredSamples instead of the 1 used for live values, and in
  // box order so that they match the columns' names.
  list->AddMeasurementToList({LocalNow(engine()), isZeroed ? "REL" : "ABS", EntriesByBox(sampler->GetSensorValues(requiredSamples))});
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
  // The list has two name columns; further sensors are ignored.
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
  // Found by position, not by name: the first child of the row's first child. The row template has
  // to keep that order.
  SceneObject* first = row.sceneObject().child(0);
  return first ? first->child(0) : nullptr;
}

SettingsModel::UnitSettings SensorDisplayBase::Unit() const {
  return Settings ? Settings->unitSettings() : SettingsModel::UnitSettings::UNSET;
}

DisplaySelection* SensorDisplayBase::Selector() const {
  // Null both without a selector object and when the object lacks the component.
  return displaySelection ? displaySelection->GetComponent<DisplaySelection>() : nullptr;
}

}  // namespace tx
