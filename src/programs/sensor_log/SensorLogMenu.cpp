#include "programs/sensor_log/SensorLogMenu.h"

#include <algorithm>

#include "link/BtNameFilter.h"
#include "format/DoubleExtension.h"
#include "format/UnitConverter.h"
#include "frame/AppView.h"
#include "frame/SettingsModel.h"
#include "frame/widgets/ZelmoSensorValue.h"
#include "frame/widgets/ZelmoSensorValuesBox.h"
#include "lists/SaveContext.h"
#include "programs/sensor_log/SensorLogFile.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "sensors/TwoAxisTdDataSampler.h"

namespace tx {
namespace {

// Skips an unset reference, as SetText below does, so a menu without some of its buttons or labels
// still works.
void SetActive(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// The clamp lets the fade subtract fixed steps and still end at exactly 0, which is what stops its
// loop.
void SetAlpha(Text& label, float alpha) {
  Color c = label.color();
  c.a = std::clamp(alpha, 0.0f, 1.0f);
  label.SetColor(c);
}

// Which row of a three-row box (Y, X, R) value j of an entry goes to.
std::size_t RowOf(std::size_t j, const Sensor::SensorValue& value, bool twoAxis) {
  // A one-axis entry holds a length and R, so R at j = 1 goes to row 2 and skips the X row that
  // Enter hides. A two-axis entry already comes as Y, X, R and keeps 0, 1, 2.
  return value.Label == "R" && !twoAxis ? j + 1 : j;
}

}  // namespace

// 0 becomes 1 and 1500 becomes 999. A running timer keeps the interval it was started with; the
// new one applies from the next StartTimer.
void SensorLogMenu::IntervalSeconds(int seconds) { intervalSeconds_ = std::clamp(seconds, 1, 999); }

std::string SensorLogMenu::TitleOf(const std::string& sensorName) { return BtNameFilter::GetLongName(sensorName); }

// ---------------------------------------------------------------- life cycle

void SensorLogMenu::Start() {
  logText.clear();
  saveFileOpen = isZeroActive = listIsActive = continuous_log = single_log = false;
  if (timeStamp_output) SetAlpha(*timeStamp_output, 0);
  SetText(ZeroCaption, "Zero");
  SetText(ContinuousCaption, "Continuous");
  buttonLateActivateID = 0;
  if (!list) Log::Warning("SensorLogMeasurementsList is NULL!");
}

// The timer's callback and the listeners hold this object's pointer, so they have to go before the
// object does.
void SensorLogMenu::OnDestroy() {
  StopTimer();
  Unsubscribe();
}

void SensorLogMenu::Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings,
                          tx::SensorDataSampler* sampler, int startViewId) {
  // Comes first because Subscribe and OnChangedSettings work with the members Settings and
  // sensorDataSampler, not with the parameters.
  AppState::Enter(camera, cameraTarget, settings, sampler, startViewId);
  if (list) list->Settings = settings;
  Subscribe();
  OnChangedSettings();
  // The sampler's type settles the layout for the whole stay: six values per point and a visible X
  // row with two axes, four values and no X row otherwise.
  isTwoAxis = dynamic_cast<const TwoAxisTdDataSampler*>(sampler) != nullptr;
  for (const auto& box : valueContainers)
    if (box && box->SensorValues.size() > 1 && box->SensorValues[1]) box->SensorValues[1]->sceneObject().SetActive(isTwoAxis);
  continuous_log = single_log = listIsActive = saveFileOpen = false;
  SetActive(WaitSpinner, false);
  SetText(LogTitle, "Sensor log");
  ShowMessage("");
  ShowTitles(sampler ? sampler->GetSensorValues(1) : std::vector<tx::SensorDataSampler::SensorValues>{});
  SetButtonStates();
}

void SensorLogMenu::Exit() {
  Unsubscribe();
  // OnZeroButtonPress flips this flag, so setting it to true here makes the call below take the
  // unzero branch, whether or not the units were zeroed.
  isZeroActive = true;
  listIsActive = continuous_log = single_log = false;
  StopTimer();
  StopLoop();
  OnZeroButtonPress();    // unzeroes the units and shows the zero face
  OnConfirmButtonPress();  // an open log is copied to the public folder and closed
  AppState::Exit();
}

// Remembers the objects the listeners were added to, so that Unsubscribe reaches those same
// objects even if the members point elsewhere by then.
void SensorLogMenu::Subscribe() {
  if (tx::SensorDataSampler* sampler = sensorDataSampler.get()) {
    sampler->OnUpdatedValue.Add(this, &SensorLogMenu::OnUpdatedValue);
    subscribedSampler_ = sampler;
  }
  if (SensorLogMeasurementsList* l = list.get()) {
    l->OnSavedTextFile.Add(this, &SensorLogMenu::OnTextFileSaved);
    l->OnLogWriteFailed.Add(this, &SensorLogMenu::ShowMessage);
    subscribedList_ = l;
  }
  if (Settings) {
    Settings->OnChangedSettings.Add(this, &SensorLogMenu::OnChangedSettings);
    subscribedSettings_ = Settings;
  }
}

void SensorLogMenu::Unsubscribe() {
  if (tx::SensorDataSampler* sampler = subscribedSampler_.get())
    sampler->OnUpdatedValue.Remove(this, &SensorLogMenu::OnUpdatedValue);
  if (SensorLogMeasurementsList* l = subscribedList_.get()) {
    l->OnSavedTextFile.Remove(this, &SensorLogMenu::OnTextFileSaved);
    l->OnLogWriteFailed.Remove(this, &SensorLogMenu::ShowMessage);
  }
  if (SettingsModel* settings = subscribedSettings_.get())
    settings->OnChangedSettings.Remove(this, &SensorLogMenu::OnChangedSettings);
  // With the references cleared, a second call does nothing; Exit and OnDestroy may both run.
  subscribedSampler_.reset();
  subscribedList_.reset();
  subscribedSettings_.reset();
}

void SensorLogMenu::OnChangedSettings() {
  const bool mm = !Settings || Settings->unitSettings() == SettingsModel::UnitSettings::mm;
  // Asks the sampler again instead of reading isTwoAxis, because Enter calls this method before it
  // sets that flag.
  const bool twoAxis = dynamic_cast<const TwoAxisTdDataSampler*>(sensorDataSampler.get()) != nullptr;
  const std::string caption = mm ? "[mm]" : "[mils]";
  SetText(UnitLabel, caption);
  SetText(ListUnitLabel, caption);
  if (twoAxis)
    _formatstring = mm ? _mmTwoAxisFormatstring : _inchTwoAxisFormatstring;
  else
    _formatstring = mm ? _mmOneAxisFormatstring : _inchOneAxisFormatstring;
  if (DrawerClosed())
    StartLoop();
  else
    StopLoop();
  if (Settings) IntervalSeconds(Settings->MinMaxSampleIntervalTime());
}

// ---------------------------------------------------------------- views

void SensorLogMenu::OnViewFinished(int id) {
  AppState::OnViewFinished(id);
  if (!Enabled) return;
  // Reading and clearing in one step makes a press count for one view change. If views 1 or 3
  // finish without a press, next stays -1 and the program is left.
  const bool toggled = std::exchange(listbuttonclicked, false);
  int next = -1;
  if (id == 0 || id == 2) next = id + 1;
  if (id == 1 && toggled) {
    StopLoop();
    next = 2;
  }
  if (id == 3 && toggled) {
    if (DrawerClosed()) StartLoop();
    // Returns through view 0, whose own finish leads on to the live view 1. The measure loop,
    // stopped on the way to the list, resumes just when the settings drawer is closed.
    next = 0;
  }
  if (next < 0) {
    OnFinished.Raise(0);
    return;
  }
  setView(next);
  SetButtonStates();  // a view shows the settings button; the list keeps it hidden
}

// ---------------------------------------------------------------- buttons

void SensorLogMenu::SetButtonStates() {
  const bool idle = Enabled && !continuous_log;
  SetActive(ContinuousLogButton, Enabled);
  SetActive(SingleLogButton, idle);
  SetActive(ZeroButton, idle);
  SetActive(BackButton, Enabled);
  SetActive(ListButton, idle && saveFileOpen);
  SetActive(ConfirmButton, idle && saveFileOpen);
  SetActive(SaveButton, idle && !saveFileOpen);
  SetActive(SettingsButton, !continuous_log && !listIsActive);
}

void SensorLogMenu::zero() {
  AppState::zero();
  SetButtonStates();
}

void SensorLogMenu::unzero() {
  AppState::unzero();
  SetButtonStates();
}

void SensorLogMenu::OnZeroButtonPress() {
  isZeroActive = !isZeroActive;
  if (isZeroActive)
    zero();
  else
    unzero();
  SetText(ZeroCaption, isZeroActive ? "Unzero" : "Zero");
}

void SensorLogMenu::OnSaveButtonPress() {
  if (list) list->SaveList();
}

void SensorLogMenu::OnSingleLogButtonPress() {
  if (!saveFileOpen) {
    // Notes which press is waiting for a file: 1 for a single log, 2 for continuous.
    // OnTextFileSaved repeats that press once the file exists.
    buttonLateActivateID = 1;
    OnSaveButtonPress();
    return;
  }
  // Takes no reading itself; the next complete update in OnUpdatedValue becomes the point.
  single_log = true;
}

void SensorLogMenu::OnContinuousLogButtonPress() {
  if (!saveFileOpen) {
    buttonLateActivateID = 2;
    OnSaveButtonPress();
    return;
  }
  continuous_log = !continuous_log;
  if (continuous_log) {
    StartTimer();
    single_log = true;  // the first point at the next update
  } else {
    StopTimer();
  }
  SetText(ContinuousCaption, continuous_log ? "Stop" : "Continuous");
  ShowProgress();
  SetActive(WaitSpinner, continuous_log);
  SetButtonStates();
}

void SensorLogMenu::OnTextFileSaved(bool isFileSaved) {
  if (isFileSaved) {
    saveFileOpen = true;
    // Makes the next point the zero of the elapsed time, so a new file starts at 0.
    isFirstLog = true;
    if (list && !list->listPath.empty()) {
      // With the ending ".txt", "/a/b/run.txt" gives "run". A path without a slash also works, as
      // npos + 1 is 0, and the min on the next line keeps a short name from underflowing the size.
      std::string name = list->listPath.substr(list->listPath.find_last_of('/') + 1);
      name.resize(name.size() - std::min(name.size(), list->ListFileEnding.size()));
      SetText(LogTitle, "Sensor log \u00B7 " + name);
    }
    SetButtonStates();
    // Cleared before the press is repeated, so it cannot run twice. saveFileOpen is already true
    // here; otherwise the repeated press would ask for a file again.
    const int pending = buttonLateActivateID;
    buttonLateActivateID = 0;
    if (pending == 2) OnContinuousLogButtonPress();
    if (pending == 1) OnSingleLogButtonPress();
  }
  // Without a file the waiting press is dropped, so a later save does not start logging unasked.
  buttonLateActivateID = 0;
}

// Also called by Exit, with or without an open log; without one it copies nothing and just resets
// the flags and buttons.
void SensorLogMenu::OnConfirmButtonPress() {
  if (saveFileOpen && list) list->CopySensorLogFileToPublicStorage();
  if (saveFileOpen) SetText(LogTitle, "Sensor log");
  saveFileOpen = false;
  isFirstLog = false;
  SetButtonStates();
}

void SensorLogMenu::OnBackButtonPress(const std::function<void()>& leave) {
  if (!continuous_log || !AskFirst) return leave();
  AskFirst("Stop logging?", "The points logged so far stay in the log.", "Stop", [this, leave] {
    if (continuous_log) OnContinuousLogButtonPress();  // stops the timer
    leave();
  });
}

void SensorLogMenu::OnListButtonPress() {
  // Has to be set before Finish at the end, because OnViewFinished takes a finish without this
  // flag as leaving the program.
  listbuttonclicked = true;
  listIsActive = true;
  if (list) {
    list->RedrawList();
    const std::size_t shown = std::min(list->measurementsList.size(), list->listMaxDrawSize);
    // With 250 points and a limit of 100 the summary reads "The 100 newest of 250 points"; when
    // the rows shown cover the count, it gives the count alone.
    SetText(ListSummary, list->pointCount > shown ? "The " + std::to_string(shown) + " newest of " +
                                                         std::to_string(list->pointCount) + " points; the log file holds them all."
                                                   : std::to_string(list->pointCount) + (list->pointCount == 1 ? " point" : " points"));
  }
  SetButtonStates();
  if (AppView* view = CurrentView.get()) view->Finish();
}

void SensorLogMenu::OnSensorLogButtonPress() {
  listIsActive = false;
  SetButtonStates();
  listbuttonclicked = true;
  if (AppView* view = CurrentView.get()) view->Finish();
}

// ---------------------------------------------------------------- points

void SensorLogMenu::OnUpdatedValue() {
  const AppView* view = CurrentView.get();
  tx::SensorDataSampler* sampler = sensorDataSampler.get();
  if (!view || !view->Enabled || !sampler) return;
  const std::vector<tx::SensorDataSampler::SensorValues> entries = sampler->GetSensorValues(1);
  if (entries.empty()) return;
  std::vector<std::string> newValues;
  newValues.reserve(entries[0].Values.size() * entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const auto& values = entries[k].Values;
    if (values.empty()) continue;
    ShowLink(k, entries[k].SensorName);
    ZelmoSensorValuesBox* box = k < valueContainers.size() ? valueContainers[k].get() : nullptr;
    for (std::size_t j = 0; j < values.size(); ++j) {
      std::string text = ValueText(values[j]);
      const std::size_t row = RowOf(j, values[j], isTwoAxis);
      if (box && row < box->SensorValues.size() && box->SensorValues[row] && box->SensorValues[row]->Value) {
        box->SensorValues[row]->Value->SetText(text);
        SetText(box->SensorValues[row]->Unit, UnitText(values[j]));
      }
      newValues.push_back(std::move(text));
    }
  }
  // A point that lacks values is shown but not logged; a pending single log waits for a whole one.
  if (newValues.size() < (isTwoAxis ? 6u : 4u)) return;
  if (continuous_log && isIntervalOver.exchange(false)) {
    single_log = false;
  } else if (single_log) {
    single_log = false;
    if (continuous_log) isIntervalOver = false;
  } else {
    return;
  }
  LogPoint(newValues);
}

// Angles skip the unit conversion and have their own format; lengths arrive in mm and are
// converted to the chosen unit, or stay in mm without settings. NaN becomes kMissing in both
// cases.
std::string SensorLogMenu::ValueText(const Sensor::SensorValue& value) const {
  // A missing angle reads like a missing length: the unit sends none while its link is lost.
  if (value.Label == "R") return DoubleExtension::ToStringWithNaNCheck(value.Value, angleformatstring, kMissing);
  const auto unit = Settings ? Settings->unitSettings() : SettingsModel::UnitSettings::mm;
  return DoubleExtension::ToStringWithNaNCheck(UnitConverter::mm2mils(value.Value, unit), _formatstring, kMissing);
}

std::string SensorLogMenu::UnitText(const Sensor::SensorValue& value) const {
  if (value.Label == "R") return "\u00B0";
  return UnitConverter::LengthUnit(Settings ? Settings->unitSettings() : SettingsModel::UnitSettings::mm);
}

void SensorLogMenu::LogPoint(const std::vector<std::string>& values) {
  const DateTime now = LocalNow(engine());
  // The first point sets the start time and so gets 0; one taken 5.25 s later gets 5250 ms.
  if (std::exchange(isFirstLog, false)) initLogTime = now;
  elapsedTime = std::chrono::milliseconds(now.ToMilliseconds() - initLogTime.ToMilliseconds());
  // Keeps two sensors' worth of values and drops further ones. The caller must supply at least 6
  // or 4, as OnUpdatedValue checks, or the range would run past the end.
  const std::vector<std::string> logged(values.begin(), values.begin() + (isTwoAxis ? 6 : 4));
  logText = SensorLogLine(elapsedTime, logged);
  if (list) list->AddMeasurementToList({elapsedTime, logText, logged});
  PrintTimeStamp();
  if (continuous_log) ShowProgress();
}

void SensorLogMenu::ShowProgress() {
  const std::size_t points = list ? list->pointCount : 0;
  SetText(WaitLabel, "Every " + std::to_string(intervalSeconds_) + " s \u00B7 " + std::to_string(points) +
                         (points == 1 ? " point" : " points"));
}

void SensorLogMenu::ShowTitles(const std::vector<tx::SensorDataSampler::SensorValues>& entries) {
  titles_.assign(valueContainers.size(), std::string());
  // If the counts differ the titles stay empty here, and ShowLink fills them as named readings
  // arrive.
  if (entries.size() != valueContainers.size()) return;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    titles_[k] = TitleOf(entries[k].SensorName);
    ShowLink(k, entries[k].SensorName);
    if (list) SetText(k == 0 ? list->Sensor1NameRich : list->Sensor2NameRich, titles_[k]);
  }
}

void SensorLogMenu::ShowLink(std::size_t k, const std::string& sensorName) {
  ZelmoSensorValuesBox* box = k < valueContainers.size() ? valueContainers[k].get() : nullptr;
  if (!box || !box->SensorName) return;
  const bool lost = sensorName == kMissing;
  if (!lost && k < titles_.size()) titles_[k] = TitleOf(sensorName);
  const std::string title = k < titles_.size() ? titles_[k] : std::string();
  box->SensorName->SetText(lost ? title + (title.empty() ? "" : "  ") + "\u2013 link lost" : title);
  box->SensorName->SetColor(lost ? LinkLostColor : TitleColor);
}

// ---------------------------------------------------------------- timer and stamp

void SensorLogMenu::StartTimer() {
  // Ends an earlier timer first, so two can never run for one menu.
  StopTimer();
  auto* factory = engine().services().Get<IntervalTimerFactory>();
  timer_ = factory ? factory->Create() : std::make_unique<EngineIntervalTimer>(engine());
  // Cleared before the start, since a flag left from an earlier run would count as an interval
  // already over.
  isIntervalOver = false;
  timer_->Start(intervalSeconds_, [this] { OnTimerElapsed(); });
}

void SensorLogMenu::StopTimer() {
  if (timer_) timer_->Stop();
  timer_.reset();
}

void SensorLogMenu::PrintTimeStamp() {
  // When the point was logged, labelled: "Point at 05 s", "Point at 01:05".
  const std::string stamp = ElapsedStamp(elapsedTime);
  SetText(timeStamp_output, "Point at " + stamp + (stamp.find(':') == std::string::npos ? " s" : ""));
  StopAllRoutines();
  StartRoutine(FadeOutRoutine());
}

Routine SensorLogMenu::FadeOutRoutine() {
  if (!timeStamp_output) co_return;
  SetAlpha(*timeStamp_output, 1);
  const int interval = Settings ? Settings->MinMaxSampleIntervalTime() : intervalSeconds_;
  co_await WaitForSeconds{interval * 0.75};
  while (timeStamp_output && timeStamp_output->color().a > 0) {
    co_await NextFixedStep{};
    if (timeStamp_output) SetAlpha(*timeStamp_output, timeStamp_output->color().a - 0.1f);
  }
}

void SensorLogMenu::ShowMessage(const std::string& text) { SetText(Message, text); }

// ---------------------------------------------------------------- helpers

bool SensorLogMenu::DrawerClosed() const {
  // Without settings there is no drawer to wait for, so the measure loop may run.
  return !Settings || Settings->drawerState() == SettingsModel::DrawerStates::CLOSED;
}

void SensorLogMenu::StartLoop() {
  if (tx::SensorDataSampler* sampler = sensorDataSampler.get()) (void)sampler->StartMeasureLoop();
}

void SensorLogMenu::StopLoop() {
  if (tx::SensorDataSampler* sampler = sensorDataSampler.get()) (void)sampler->StopMeasureLoop();
}

}  // namespace tx
