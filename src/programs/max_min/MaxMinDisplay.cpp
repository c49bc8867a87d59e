#include "programs/max_min/MaxMinDisplay.h"

#include <limits>

#include "frame/AppView.h"
#include "frame/SettingsModel.h"
#include "frame/widgets/DisplaySelection.h"
#include "frame/widgets/ZelmoAbGuidableButton.h"
#include "frame/widgets/ZelmoSensorValue.h"
#include "frame/widgets/ZelmoSensorValuesBox.h"
#include "link/BluetoothConnection.h"
#include "link/BtNameFilter.h"
#include "format/DoubleExtension.h"
#include "lists/SaveContext.h"
#include "format/UnitConverter.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "programs/ListViews.h"
#include "sensors/PenDataSampler.h"

namespace tx {
namespace {

constexpr const char* kNoValue = "-----";

void SetValueText(const Ref<ZelmoSensorValue>& value, const std::string& text) {
  if (value && value->Value) value->Value->SetText(text);
}

}  // namespace

// ---------------------------------------------------------------- entering and leaving

void MaxMinDisplay::Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings,
                          tx::SensorDataSampler* sampler, int startViewId) {
  // The base runs first: Pens() and onChangedSettings() further down read sensorDataSampler and
  // Settings, which this method doesn't set itself.
  AppState::Enter(camera, cameraTarget, settings, sampler, startViewId);
  if (list) {
    list->Settings = settings;
    list->formatstring = _formatstring;
    list->shortformatstring = shortformatstring;
  }
  if (sampler) {
    sampler->OnUpdatedValue.Add(this, &MaxMinDisplay::OnUpdatedValue);
    sampler->OnUpdatedMinMax.Add(this, &MaxMinDisplay::OnUpdatedMinMax);
    // Remembered separately, so that Unsubscribe reaches this very sampler even if the state has
    // been given another one by then.
    subscribedSampler_ = sampler;
  }
  if (settings) {
    settings->OnChangedSettings.Add(this, &MaxMinDisplay::onChangedSettings);
    subscribedSettings_ = settings;
  }
  if (DrawerClosed()) StartLoop();
  setButtonStatus();
  const PenDataSampler* pens = Pens();
  // The second pen's box needs both a secondary sensor in the sampler and at least two selected
  // sensors.
  const bool two = pens && pens->secondarySensor && btConnection && btConnection->SelectedSensors.size() >= 2;
  if (P2Values) P2Values->sceneObject().SetActive(two);
  // Called directly because the event reports only later changes: the captions and formats need
  // their first values, and the list's formats set above are renewed with them.
  onChangedSettings();
}

void MaxMinDisplay::Exit() {
  // A restart still pending would start the loop after the program has been left.
  StopRoutine(restart_);
  // Removed before the loop is stopped, since a result arriving in between would schedule a new
  // restart through OnUpdatedMinMax.
  if (tx::SensorDataSampler* sampler = subscribedSampler_.get())
    sampler->OnUpdatedMinMax.Remove(this, &MaxMinDisplay::OnUpdatedMinMax);
  StopLoop();
  Unsubscribe();
  AppState::Exit();
}

void MaxMinDisplay::OnDestroy() { Unsubscribe(); }

// Exit and OnDestroy may both come here; the second call finds the references empty and does
// nothing.
void MaxMinDisplay::Unsubscribe() {
  if (tx::SensorDataSampler* sampler = subscribedSampler_.get()) {
    sampler->OnUpdatedValue.Remove(this, &MaxMinDisplay::OnUpdatedValue);
    sampler->OnUpdatedMinMax.Remove(this, &MaxMinDisplay::OnUpdatedMinMax);
  }
  if (SettingsModel* settings = subscribedSettings_.get())
    settings->OnChangedSettings.Remove(this, &MaxMinDisplay::onChangedSettings);
  subscribedSampler_.reset();
  subscribedSettings_.reset();
}

void MaxMinDisplay::onChangedSettings() {
  const bool mm = Settings && Settings->unitSettings() == SettingsModel::UnitSettings::mm;
  const std::string caption = mm ? "[mm]" : "[mils]";
  if (UnitLabel) UnitLabel->SetText(caption);
  if (ListUnitLabel) ListUnitLabel->SetText(caption);
  for (const auto* value : {&P1LiveValue, &P1DeltaValue, &P1MaxValue, &P1MinValue, &P2LiveValue, &P2DeltaValue,
                            &P2MaxValue, &P2MinValue})
    if (*value && (*value)->Unit) (*value)->Unit->SetText(mm ? "mm" : "mils");
  _formatstring = mm ? _mmformatstring : _inchformatstring;
  shortformatstring = mm ? shortmmformatstring : shortinchformatstring;
  if (list) {
    list->formatstring = _formatstring;
    list->shortformatstring = shortformatstring;
  }
  if (DrawerClosed())
    StartLoop();
  else
    StopLoop();
}

// ---------------------------------------------------------------- views

void MaxMinDisplay::OnViewFinished(int id) {
  AppState::OnViewFinished(id);
  // The base call may have left the state disabled, and then no further view may be chosen.
  if (!Enabled) return;
  FollowListViews(*this, id, listbuttonclicked);
  setButtonStatus();
}

// ---------------------------------------------------------------- buttons

void MaxMinDisplay::setButtonStatus() {
  const PenSensor* p1 = Pen(1);
  const PenSensor* p2 = Pen(2);
  const bool any = (p1 && p1->isConnected()) || (p2 && p2->isConnected());
  // Exactly one button is guided: Start when the last result is saved, Save when it isn't. Without
  // a connected pen both are disabled.
  for (const auto& [button, guided] : {std::pair{StartButton.get(), saved}, std::pair{SaveToListButton.get(), !saved}}) {
    if (!button) continue;
    if (any)
      button->SetGuided(guided);
    else
      button->SetDisabled(true);
  }
}

void MaxMinDisplay::StartMinMaxButtonOnClick() {
  // The live loop must not run alongside the measurement; OnUpdatedMinMax arranges its restart.
  StopLoop();
  // Old results are blanked at once, so they can't be taken for those of the new run.
  for (const auto* value : {&P1LiveValue, &P1DeltaValue, &P1MaxValue, &P1MinValue, &P2LiveValue, &P2DeltaValue,
                            &P2MaxValue, &P2MinValue})
    SetValueText(*value, kNoValue);
  if (PenDataSampler* pens = Pens(); pens && Settings) (void)pens->StartMinMax(Settings->MinMaxSamplingTime());
  if (StartButton) StartButton->SetNormal();
  // Hidden until OnUpdatedMinMax shows it again, which keeps the drawer from being opened with
  // this button during a run.
  if (SettingsButton) SettingsButton->SetActive(false);
  if (WaitSpinner) WaitSpinner->SetActive(true);
}

void MaxMinDisplay::OnMeasureButtonClicked() {
  addMeasurementToList();
  // Moves the guidance from the save button to the start button.
  saved = true;
  setButtonStatus();
}

void MaxMinDisplay::OnListButtonClicked() {
  if (list) {
    // Each pen's own name, whatever its box shows of the pair.
    const auto name = [this](int k, const Ref<Text>& title) {
      const PenSensor* pen = Pen(k);
      const bool known = pen && pen->isConnected();  // named even while a reading is late
      if (title) title->SetText(known ? BtNameFilter::GetLongName(pen->btName) : kNoValue);
    };
    name(1, list->P1Name);
    name(2, list->P2Name);
    list->RedrawList();
  }
  listbuttonclicked = true;
  if (AppView* view = CurrentView.get()) view->Finish();
}

void MaxMinDisplay::addMeasurementToList() {
  if (!list) return;
  // A missing pen gives NaN in all three columns, so a row has the same shape with one pen as with
  // two.
  const auto result = [this](int k, double& delta, double& max, double& min) {
    const PenSensor* pen = Pen(k);
    delta = pen ? pen->GetMinMaxDelta() : std::numeric_limits<double>::quiet_NaN();
    max = pen ? static_cast<double>(pen->max) : std::numeric_limits<double>::quiet_NaN();
    min = pen ? static_cast<double>(pen->min) : std::numeric_limits<double>::quiet_NaN();
  };
  MaxMinList::ListRow row{};
  row.Time = LocalNow(engine());
  result(1, row.p1Delta, row.p1Max, row.p1Min);
  result(2, row.p2Delta, row.p2Max, row.p2Min);
  list->AddMeasurementToList(row);
}

// ---------------------------------------------------------------- values

void MaxMinDisplay::OnUpdatedValue() {
  if (!ViewEnabled()) return;
  ShowLive(1, P1Values.get(), P1LiveValue.get());
  ShowLive(2, P2Values.get(), P2LiveValue.get());
}

void MaxMinDisplay::ShowLive(int k, ZelmoSensorValuesBox* box, ZelmoSensorValue* live) {
  const PenSensor* pen = Pen(k);
  if (!pen || pen->waitingforminmax) return;
  double v = LiveD(pen);
  const bool nan = DoubleExtension::IsNaN(v);
  // The second box can show the pair combined, as the selector says.
  const PenSensor* first = Pen(1);
  const DisplaySelection* selector = k == 2 && first && P2Values && P2Values->sceneObject().activeInHierarchy()
                                         ? Selector()
                                         : nullptr;
  if (!nan && selector) v = selector->GetValue(LiveD(first), v);
  if (live && live->Value) live->Value->SetText(nan ? kNoValue : Length(v, _formatstring));
  if (live && live->Label) live->Label->SetText(selector ? selector->RowCaption() : "d");
  // The drawer's spelling of the pen, or what the pair shows.
  const std::string name = BtNameFilter::GetLongName(pen->btName);
  if (box && box->SensorName) box->SensorName->SetText(nan ? kNoValue : selector ? selector->BoxCaption(name) : name);
}

// The end of a run: undoes what StartMinMaxButtonOnClick changed on the screen and leaves the
// results standing until the live loop resumes.
void MaxMinDisplay::OnUpdatedMinMax() {
  if (!ViewEnabled()) return;
  const PenSensor* p1 = Pen(1);
  const PenSensor* p2 = Pen(2);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ShowResult(P1DeltaValue, p1 ? p1->GetMinMaxDelta() : nan, shortformatstring);
  ShowResult(P2DeltaValue, p2 ? p2->GetMinMaxDelta() : nan, shortformatstring);
  ShowResult(P1MaxValue, p1 ? p1->max : nan, _formatstring);
  ShowResult(P2MaxValue, p2 ? p2->max : nan, _formatstring);
  ShowResult(P1MinValue, p1 ? p1->min : nan, _formatstring);
  ShowResult(P2MinValue, p2 ? p2->min : nan, _formatstring);
  if (SaveToListButton) SaveToListButton->SetNormal();
  if (StartButton) StartButton->SetNormal();
  if (WaitSpinner) WaitSpinner->SetActive(false);
  if (SettingsButton) SettingsButton->SetActive(true);
  // A restart still waiting from an earlier result is dropped, so no more than one is pending.
  StopRoutine(restart_);
  restart_ = StartRoutine(StartSampling(1));
  // A fresh result isn't in the list yet, so the guidance set next points to the save button.
  saved = false;
  setButtonStatus();
}

void MaxMinDisplay::ShowResult(const Ref<ZelmoSensorValue>& value, double millimetres, const std::string& format) const {
  SetValueText(value, Length(millimetres, format));
}

// Runs as a routine so that the wait doesn't block. Its handle in restart_ lets Exit cancel it
// during the delay.
Routine MaxMinDisplay::StartSampling(double delay) {
  co_await WaitForSeconds{delay};
  StartLoop();
}

// ---------------------------------------------------------------- helpers

std::string MaxMinDisplay::Length(double millimetres, const std::string& format) const {
  const auto unit = Settings ? Settings->unitSettings() : SettingsModel::UnitSettings::UNSET;
  return DoubleExtension::ToStringWithNaNCheck(UnitConverter::mm2mils(millimetres, unit), format, kNoValue);
}

// Null when there is no sampler or it is of another kind, so callers have to check the result.
PenDataSampler* MaxMinDisplay::Pens() const { return dynamic_cast<PenDataSampler*>(sensorDataSampler.get()); }

double MaxMinDisplay::LiveD(const PenSensor* pen) const {
  const tx::SensorDataSampler* sampler = sensorDataSampler.get();
  return sampler && sampler->IsFresh(pen) ? pen->getdDisp(1) : std::numeric_limits<double>::quiet_NaN();
}

PenSensor* MaxMinDisplay::Pen(int k) const {
  const PenDataSampler* pens = Pens();
  if (!pens) return nullptr;
  // k counts from 1, and a value other than 1 selects the second pen. The result may be null even
  // with a sampler.
  return (k == 1 ? pens->sensor1 : pens->sensor2).get();
}

DisplaySelection* MaxMinDisplay::Selector() const {
  return displaySelection ? displaySelection->GetComponent<DisplaySelection>() : nullptr;
}

bool MaxMinDisplay::ViewEnabled() const {
  const AppView* view = CurrentView.get();
  return view && view->Enabled;
}

}  // namespace tx
