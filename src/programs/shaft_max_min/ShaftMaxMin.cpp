#include "programs/shaft_max_min/ShaftMaxMin.h"

#include <limits>
#include <algorithm>
#include <exception>

#include "frame/SplineTransition.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "frame/widgets/ShaftRotationController.h"
#include "frame/widgets/ZelmoAbColorErrorBox.h"
#include "frame/widgets/ZelmoAbGuidableButton.h"
#include "frame/widgets/ZelmoAbPopup.h"
#include "link/BtNameFilter.h"
#include "format/DateFormat.h"
#include "format/TypedNumber.h"
#include "lists/CurrentMachine.h"
#include "lists/SaveContext.h"
#include "lists/SaveHandler.h"
#include "format/UnitConverter.h"
#include "platform/Application.h"
#include "platform/AtomicFile.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "programs/shaft_max_min/ShaftMaxMinFile.h"
#include "sensors/PenDataSampler.h"

namespace tx {
namespace {

// The drawer's width in the scene builder (kGuideWidth, 300), negative for leftwards. Change both
// together, or the drawer stops short or slides too far.
constexpr float kGuideDrawerShift = -300;
constexpr const char* kLinkLost = "The pen's link was lost: this recording has no result. Measure again once the pen is back.";

// A reference the scene left unset is skipped, so a program may lack a widget. For a
// Ref<SceneObject> both overloads fit, and the language prefers this non-template one.
void SetActive(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

template <class T>
void SetActive(const Ref<T>& component, bool active) {
  if (component) component->sceneObject().SetActive(active);
}

}  // namespace

// ---------------------------------------------------------------- entering and leaving

void ShaftMaxMin::Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings,
                        tx::SensorDataSampler* sampler, int startViewId) {
  AppState::Enter(camera, cameraTarget, settings, sampler, startViewId);
  SetActive(LiveValueText, false);
  Subscribe();
  if (SaveButton) SaveButton->SetDisabled(true);
  if (DrawerClosed()) StartLoop();
  setGuiding();
  OnSettingsChanged();
  if (Settings) {
    Settings->OnChangedSettings.Add(this, &ShaftMaxMin::OnSettingsChanged);
    // Remembered apart from Settings, so that Exit and OnDestroy unsubscribe from the very object
    // subscribed to here, even if Settings points elsewhere by then.
    subscribedSettings_ = Settings;
  }
}

void ShaftMaxMin::Exit() {
  if (SettingsModel* settings = subscribedSettings_.get())
    settings->OnChangedSettings.Remove(this, &ShaftMaxMin::OnSettingsChanged);
  subscribedSettings_.reset();
  hideGuide();
  Unsubscribe();
  AppState::Exit();
}

void ShaftMaxMin::OnDestroy() {
  // Covers a state destroyed without Exit. After Exit both remembered references are empty and the
  // removals are skipped.
  if (SettingsModel* settings = subscribedSettings_.get())
    settings->OnChangedSettings.Remove(this, &ShaftMaxMin::OnSettingsChanged);
  Unsubscribe();
}

void ShaftMaxMin::Subscribe() {
  tx::SensorDataSampler* sampler = sensorDataSampler.get();
  if (!sampler) return;
  sampler->OnUpdatedValue.Add(this, &ShaftMaxMin::OnUpdatedValue);
  sampler->OnUpdatedMinMax.Add(this, &ShaftMaxMin::OnUpdatedMinMax);
  sampler->OnConnectionChanged.Add(this, &ShaftMaxMin::OnPenConnectionChanged);
  subscribedSampler_ = sampler;
}

void ShaftMaxMin::Unsubscribe() {
  if (tx::SensorDataSampler* sampler = subscribedSampler_.get()) {
    sampler->OnUpdatedValue.Remove(this, &ShaftMaxMin::OnUpdatedValue);
    sampler->OnUpdatedMinMax.Remove(this, &ShaftMaxMin::OnUpdatedMinMax);
    sampler->OnConnectionChanged.Remove(this, &ShaftMaxMin::OnPenConnectionChanged);
  }
  subscribedSampler_.reset();
}

void ShaftMaxMin::OnSettingsChanged() {
  const bool mm = Unit() == SettingsModel::UnitSettings::mm;
  SetText(UnitLabel, mm ? "[mm]" : "[mils]");
  SetText(PointUnitLabel, mm ? "[mm]" : "[mils]");
  for (const Ref<Text>& unit : ResultUnitTexts) SetText(unit, mm ? "mm" : "mils");
  _formatstring = mm ? _mmformatstring : _inchformatstring;
  shortformatstring = mm ? shortmmformatstring : shortinchformatstring;
  // The boxes keep their millimetres and show them in the unit now chosen, so that the
  // screen and a saved file never mix units.
  for (int point = 0; point < static_cast<int>(ResultValueTexts.size()); ++point)
    if (ShowsValue(point)) ShowResult(point);
  if (measurementDone && LiveValueText)
    LiveValueText->SetValue(UnitConverter::mm2mils(tempMinMax, Unit()), shortformatstring, Unit());
  if (Settings) SetText(SamplingTimeText, std::to_string(Settings->MinMaxSamplingTime()) + " s");
}

// ---------------------------------------------------------------- views

void ShaftMaxMin::OnViewFinished(int id) {
  // Choosing point 2, for example, finishes the overview with nextViewId 7; flight 7 ends in
  // measuring view 8; leaving that flies 7 backwards, and its end returns to view 2.
  AppState::OnViewFinished(id);
  if (!Enabled) return;
  SetActive(LiveValueText, false);
  // With six points this is 15, with two it is 7: an odd number, like the flights. Its branch must
  // stay ahead of the odd-id test, or the way out would be taken for the flight to a further
  // point.
  const int exitView = ExitViewId();
  if (id == 0) {
    setView(1);
  } else if (id == 1) {
    SplineTransition* flight = Flight(1);
    if (flight && flight->reverse) {
      // Cleared once the backward flight has ended, so that the same flight goes forwards next
      // time.
      flight->reverse = false;
      setView(exitView);
    } else {
      setView(2);
    }
  } else if (id == 2) {
    setView(nextViewId);
  } else if (id == exitView) {
    OnFinished.Raise(returnValue);
  } else if (id % 2 == 1) {
    SplineTransition* flight = Flight(id);
    if (flight && flight->reverse) {
      flight->reverse = false;
      setView(2);
      return;
    }
    // The inverse of id = 2 * point + 3, so view 7 gives point 2. Pen, live box and shaft are set
    // up here, before the measuring view opens.
    const int point = (id - 3) / 2;
    if (IsPoint(point)) {
      const MeasurePoint& p = MeasurePoints()[static_cast<std::size_t>(point)];
      if (Pen) Pen->SetPosition(p.pen);
      if (LiveValueText)
        LiveValueText->transform().SetLocalPosition({p.liveBoxPosition.x, p.liveBoxPosition.y, 0});
      if (ShaftRotationController* shaft = RotatingShaft(point)) activeShaft = shaft;
    }
    if (Pen) Pen->Show();
    setView(id + 1);
  } else {
    if (Pen) Pen->Hide();
    setView(id - 1);
  }
}

// ---------------------------------------------------------------- choosing and leaving a point

void ShaftMaxMin::MeasurePointButtonOnClick(int measurePoint) {
  if (DrawerClosed()) StartLoop();
  currentPoint = measurePoint;
  // Set before Finish, since OnViewFinished reads it when the overview ends.
  nextViewId = 2 * measurePoint + 3;
  SetText(StatusText, "");
  if (measurePoint >= 0 && measurePoint < static_cast<int>(ResultValueTexts.size()))
    if (const ZelmoAbColorErrorBox* box = ResultValueTexts[static_cast<std::size_t>(measurePoint)].get())
      SetText(PointNameText, box->ValueName);
  if (CurrentView) CurrentView->Finish();
  setGuiding();
  if (LiveValueText) LiveValueText->ShowToleranceColor = true;
}

void ShaftMaxMin::ConfirmButtonOnClick() { LeavePoint(true); }

void ShaftMaxMin::ExitMeasurementButtonOnClick() { LeavePoint(false); }

void ShaftMaxMin::LeavePoint(bool keepResult) {
  StopLoop();
  // A recording still running belongs to this point: its result must not reach another one.
  if (measuringMinMax) abortMinMax();
  if (LiveValueText) LiveValueText->SetValue(kNaN, _formatstring, Unit());
  // Back arrives with keepResult false and drops the value. A recording cut short has had
  // measurementDone false since its start, so nothing is stored for it either.
  if (keepResult && measurementDone && IsPoint(currentPoint)) {
    ResultValues[static_cast<std::size_t>(currentPoint)] = tempMinMax;
    ShowResult(currentPoint);
    saved = false;
    measuredAny = true;
  }
  // Cleared after storing and before setGuiding, so that the next point opens with Start guided
  // instead of Confirm.
  measurementDone = false;
  SetActive(LiveValueText, false);
  setGuiding();
  if (!CurrentView) return;
  // Measuring view 2k + 4 is reached by flight 2k + 3, so the id before the current one is the way
  // back. The flag must be set before Finish, which leads to that flight.
  if (SplineTransition* wayIn = Flight(CurrentView->id - 1)) wayIn->reverse = true;
  CurrentView->Finish();
}

void ShaftMaxMin::ExitButtonOnClick() {
  measurementDone = false;
  nextViewId = 1;
  if (SplineTransition* flight = Flight(1)) flight->reverse = true;
  if (CurrentView) CurrentView->Finish();
}

// ---------------------------------------------------------------- live reading and recording

void ShaftMaxMin::OnUpdatedValue() {
  if (!CurrentView || !CurrentView->Enabled) return;
  PenDataSampler* sampler = PenSampler();
  if (!sampler || sampler->comState() != tx::SensorDataSampler::ComStates::ACTIVE) return;
  const PenSensor* pen = sampler->primarySensor.get();
  if (!pen || !LiveValueText) return;
  SetActive(LiveValueText, true);
  const double d = sampler->IsFresh(pen) ? pen->getdDisp(1) : std::numeric_limits<double>::quiet_NaN();
  LiveValueText->SetValue(UnitConverter::mm2mils(d, Unit()), _formatstring, Unit());
}

void ShaftMaxMin::StartMinMaxButtonOnClick() {
  StopLoop();
  PenDataSampler* sampler = PenSampler();
  const int seconds = Settings ? Settings->MinMaxSamplingTime() : SettingsModel::kDefaultSamplingTime;
  if (!sampler || !sampler->StartMinMax(seconds)) {
    // The sampler refused: the loop is started again and no flag has been touched, so an earlier
    // unconfirmed result stays on offer.
    StartLoop();
    return;
  }
  StopRoutine(countDown_);
  countDown_ = StartRoutine(CountDown(seconds));
  // From here on OnUpdatedMinMax accepts a result, and the previous one can no longer be
  // confirmed.
  measuringMinMax = true;
  measurementDone = false;
  SetText(StatusText, "");
  if (StartButton) StartButton->SetDisabled(true);
  if (RemeasureMeasurementButton) RemeasureMeasurementButton->SetDisabled(true);
  if (ConfirmButton) ConfirmButton->SetDisabled(true);
  if (LiveValueText) {
    LiveValueText->ShowToleranceColor = false;
    LiveValueText->SetValue(kNaN, _formatstring, Unit());
  }
  SetActive(LiveValueText, false);
  SetActive(SamplingTimeControl, false);
  showGuide();
}

Routine ShaftMaxMin::CountDown(int seconds) {
  SetActive(CountDownSpinner, true);
  // A display and nothing more: the recording ends with the sampler's event, not here. For 3
  // seconds it shows 3, 2, 1 and 0, waiting one second after each, unless abortMinMax stops it
  // sooner.
  while (seconds >= 0) {
    SetText(SecondsLeft, std::to_string(seconds));
    --seconds;
    co_await WaitForSeconds{1.0};
  }
}

void ShaftMaxMin::OnUpdatedMinMax() {
  if (!CurrentView || !CurrentView->Enabled) return;
  // Only the recording started here gives this point its result; a late answer to an
  // abandoned one is not a measurement of this point.
  if (!measuringMinMax) return;
  PenDataSampler* sampler = PenSampler();
  SetActive(LiveValueText, true);
  tempMinMax = sampler ? sampler->GetMinMax() : kNaN;
  if (LiveValueText) LiveValueText->SetValue(UnitConverter::mm2mils(tempMinMax, Unit()), shortformatstring, Unit());
  // Has to be true before abortMinMax, whose setGuiding then offers Confirm and Measure again
  // rather than Start.
  measurementDone = true;
  abortMinMax();
}

void ShaftMaxMin::OnPenConnectionChanged() {
  if (!measuringMinMax) return;
  PenDataSampler* sampler = PenSampler();
  const PenSensor* pen = sampler ? sampler->primarySensor.get() : nullptr;
  // With the pen still connected the event changes nothing and the recording carries on. Otherwise
  // measurementDone is false when abortMinMax runs, which leads back to Start.
  if (pen && pen->isConnected()) return;
  tempMinMax = kNaN;
  measurementDone = false;
  abortMinMax();
  SetText(StatusText, kLinkLost);
}

void ShaftMaxMin::abortMinMax() {
  // Shared end of a recording, with or without a result: it tidies up the countdown, drawer and
  // shaft but leaves tempMinMax and measurementDone to the caller. With no recording running it
  // does nothing.
  if (!measuringMinMax) return;
  StopRoutine(countDown_);
  SetActive(CountDownSpinner, false);
  hideGuide();
  // Must be false before setGuiding, which shows the sampling time control only when no recording
  // runs.
  measuringMinMax = false;
  setGuiding();
}

// ---------------------------------------------------------------- guidance

void ShaftMaxMin::setGuiding() {
  if (measurementDone) {
    if (StartButton) StartButton->SetDisabled(true);
    if (RemeasureMeasurementButton) RemeasureMeasurementButton->SetNormal();
    if (ConfirmButton) ConfirmButton->SetGuided(true);
  } else {
    if (ConfirmButton) ConfirmButton->SetDisabled(true);
    if (RemeasureMeasurementButton) RemeasureMeasurementButton->SetDisabled(true);
    if (StartButton) StartButton->SetGuided(true);
  }
  SetActive(SamplingTimeControl, !measuringMinMax);
  if (ExitMeasurementButton) ExitMeasurementButton->SetNormal();
  if (SaveButton) SaveButton->SetGuided(!saved);
  // Leaving is guided once the boxes all show a value and nothing is unsaved. With five of six
  // points measured and saved, allShown is still false.
  bool allShown = true;
  for (int point = 0; point < static_cast<int>(ResultValueTexts.size()); ++point) allShown = allShown && ShowsValue(point);
  if (ExitButton) ExitButton->SetGuided(allShown && saved);
  SetActive(RemeasureButton, measuredAny);
  if (SaveButton) {
    if (measuredAny) SaveButton->SetGuided(!saved);
    else SaveButton->SetDisabled(true);
  }
}

void ShaftMaxMin::hideButtons() {
  for (const auto* button : {&StartButton, &ConfirmButton, &SaveButton, &ExitButton})
    if (*button) (*button)->SetDisabled(true);
  SetActive(RemeasureButton, false);
}

void ShaftMaxMin::showGuide() {
  // A second call while the drawer is out would store the shifted position as the resting one, so
  // it is refused.
  if (showingGuideDrawer || !GuideDrawer) return;
  Transform& drawer = GuideDrawer->transform();
  guideDrawerPositionHolder = drawer.localPosition();
  showingGuideDrawer = true;
  guideSlide_ =
      Tween::MoveLocal(drawer, guideDrawerPositionHolder + Vector3{kGuideDrawerShift, 0, 0}, guideDrawerAnimationTime);
  if (activeShaft) activeShaft->SetEnabled(true);
}

void ShaftMaxMin::hideGuide() {
  if (!showingGuideDrawer || !GuideDrawer) return;
  showingGuideDrawer = false;
  // The slide may still be under way. Unless it is stopped first, it would go on moving the drawer
  // after it was put back.
  guideSlide_.Kill();
  GuideDrawer->transform().SetLocalPosition(guideDrawerPositionHolder);
  if (activeShaft) activeShaft->SetEnabled(false);
}

// ---------------------------------------------------------------- results

void ShaftMaxMin::ShowResult(int point) {
  // Boxes come from the scene and points from the subclass, so both limits are tested and a
  // mismatch is skipped instead of read out of range.
  if (point < 0 || point >= static_cast<int>(ResultValueTexts.size()) || !IsPoint(point)) return;
  if (ZelmoAbColorErrorBox* box = ResultValueTexts[static_cast<std::size_t>(point)].get())
    box->SetValue(UnitConverter::mm2mils(ResultValues[static_cast<std::size_t>(point)], Unit()), shortformatstring,
                  Unit());
}

bool ShaftMaxMin::ShowsValue(int point) const {
  // The index is not checked: callers loop over ResultValueTexts. The label tells whether a point
  // has a result, because a 0 in ResultValues may be a measured value or a cleared one.
  const ZelmoAbColorErrorBox* box = ResultValueTexts[static_cast<std::size_t>(point)].get();
  return box && box->ValueLabel && box->ValueLabel->sceneObject().activeSelf();
}

void ShaftMaxMin::ReMeasureButtonOnClick() {
  if (ReMeasurePopup) ReMeasurePopup->Show();
  // Blocked while the question is open. Both answers pass through
  // PopupCancelReMeasureButtonOnClick, which frees it again.
  SetSettingsButtonInteractable(false);
}

void ShaftMaxMin::PopupReMeasureButtonOnClick() {
  ResultValues.fill(0);
  for (const Ref<ZelmoAbColorErrorBox>& box : ResultValueTexts) {
    if (!box) continue;
    // The box shows no number while hidden, so a later save cannot take it for a result.
    box->SetValue(kNaN, shortformatstring, Unit());
    box->Inactivate();
  }
  measuredAny = false;
  measurementDone = false;
  saved = true;
  setGuiding();
  PopupCancelReMeasureButtonOnClick();
}

void ShaftMaxMin::PopupCancelReMeasureButtonOnClick() {
  if (ReMeasurePopup) ReMeasurePopup->Hide();
  SetSettingsButtonInteractable(true);
}

// ---------------------------------------------------------------- the sampling time in place

void ShaftMaxMin::SamplingTimeStepOnClick(int seconds) {
  if (!Settings) return;
  // Stepping stops at the limits: 99 + 1 stays 99 and 1 - 1 stays 1. A setting of 120 would come
  // down to 99 with one step in either direction.
  Settings->MinMaxSamplingTime(
      std::clamp(Settings->MinMaxSamplingTime() + seconds, kShortestSamplingTime, kLongestSamplingTime));
}

void ShaftMaxMin::SamplingTimeOnClick() {
  // The keyboard also serves saving. Refusing while it is open keeps setSamplingTime and save from
  // being subscribed together, when one text would be taken as both a number and a file name.
  if (!keyboard || !Settings || keyboard->enabled()) return;
  keyboard->DefaultText = std::to_string(Settings->MinMaxSamplingTime());
  keyboard->OnFinished.Add(this, &ShaftMaxMin::setSamplingTime);
  keyboard->SetEnabled(true);
}

void ShaftMaxMin::setSamplingTime(const std::optional<std::string>& text) {
  if (keyboard) keyboard->OnFinished.Remove(this, &ShaftMaxMin::setSamplingTime);
  if (!text || !Settings) return;
  const TypedNumber seconds =
      ParseTypedNumber(*text, {"The sampling time", kShortestSamplingTime, kLongestSamplingTime, "s", true});
  if (!seconds.value) {
    SetText(StatusText, seconds.refusal + ".");
    return;
  }
  SetText(StatusText, "");
  Settings->MinMaxSamplingTime(static_cast<int>(*seconds.value));
}

// ---------------------------------------------------------------- saving

void ShaftMaxMin::SaveButtonOnClick() { OpenNameKeyboard(saveFileName); }

void ShaftMaxMin::OpenNameKeyboard(const std::string& text) {
  if (!keyboard || keyboard->enabled()) return;
  keyboard->DefaultText = text;
  keyboard->OnFinished.Add(this, &ShaftMaxMin::save);
  keyboard->SetEnabled(true);
  setGuiding();
}

Routine ShaftMaxMin::AskNameAgain(std::string typed) {
  co_await NextFrame{};  // the keyboard ends its session after the answer
  OpenNameKeyboard(typed);
}

void ShaftMaxMin::save(const std::optional<std::string>& fileName) {
  if (keyboard) keyboard->OnFinished.Remove(this, &ShaftMaxMin::save);
  if (!fileName) return;
  if (const std::optional<std::string> problem = SavePath::NameProblem(*fileName)) {
    ShowNameRefused(engine(), *problem);
    StartRoutine(AskNameAgain(*fileName));
    return;
  }
  ShowNameRefused(engine(), "");
  hideButtons();
  SetActive(SettingsButton, false);
  SetActive(SaveInfoPanel, true);
  savetime = LocalNow(engine());
  FillSaveInfoPanel(SavePath::BaseName(*fileName), "Saving\u2026");
  SaveHandler::SaveWithScreenshot(
      engine(), *fileName,
      [data = TextFileData()](const std::string& name) mutable {
        data.fileName = name + ".txt";
        return std::vector<SaveFile>{{".txt", ShaftMaxMinFileText(data)}};
      },
      [self = Ref<ShaftMaxMin>(this)](const SaveResult& result) {
        if (ShaftMaxMin* state = self.get()) state->onSaved(result);
      });
}

void ShaftMaxMin::FillSaveInfoPanel(const std::string& name, const std::string& outcome) {
  if (!SaveInfoPanel) return;
  const ApplicationInfo* app = engine().services().Get<ApplicationInfo>();
  const PenDataSampler* sampler = PenSampler();
  const PenSensor* pen = sampler ? sampler->primarySensor.get() : nullptr;
  const std::string texts[] = {name,
                               FormatDateTime(savetime, Settings ? Settings->DateFormat() : "yyyy-MM-dd"),
                               FormatDateTime(savetime, Settings ? Settings->ClockFormat : "HH:mm"),
                               pen ? BtNameFilter::GetLongName(pen->btName) : "",
                               outcome,
                               app ? app->productName + " " + app->version : ""};
  const std::vector<Text*> labels = SaveInfoPanel->GetComponentsInChildren<Text>(true);
  for (std::size_t i = 0; i < labels.size() && i < std::size(texts); ++i) labels[i]->SetText(texts[i]);
}

void ShaftMaxMin::onSaved(const SaveResult& result) {
  saved = result.ok();
  FillSaveInfoPanel(result.name, result.Message());
  ShowSaveResult(engine(), result);
  StartRoutine(delayedCloseSaveInfoPanel(2));
}

Routine ShaftMaxMin::delayedCloseSaveInfoPanel(double delay) {
  co_await WaitForSeconds{delay};
  SetActive(SettingsButton, true);
  SetActive(SaveInfoPanel, false);
  setGuiding();
}

ShaftMaxMinFileData ShaftMaxMin::TextFileData() const {
  const PenDataSampler* sampler = PenSampler();
  const PenSensor* pen = sampler ? sampler->primarySensor.get() : nullptr;
  ShaftMaxMinFileData data;
  data.stamp = JobStamp(engine(), Settings, savetime);
  data.methodName = MethodName;
  data.penName = pen ? pen->btName : "";
  data.unit = Unit();
  for (const Ref<ZelmoAbColorErrorBox>& box : ResultValueTexts)
    if (box) data.points.push_back({box->ValueName, box->ValueLabel ? box->ValueLabel->text() : ""});
  return data;
}

// ---------------------------------------------------------------- helpers

PenDataSampler* ShaftMaxMin::PenSampler() const { return dynamic_cast<PenDataSampler*>(sensorDataSampler.get()); }

SplineTransition* ShaftMaxMin::Flight(int viewId) const {
  // Null for an id out of range and for a view that is no spline flight, so callers test the
  // result instead of the kind of view.
  if (viewId < 0 || viewId >= static_cast<int>(Views.size())) return nullptr;
  return dynamic_cast<SplineTransition*>(Views[static_cast<std::size_t>(viewId)].get());
}

SettingsModel::UnitSettings ShaftMaxMin::Unit() const {
  return Settings ? Settings->unitSettings() : SettingsModel::UnitSettings::mm;
}

bool ShaftMaxMin::IsPoint(int point) const {
  // ResultValues holds six entries, so a seventh point would fail here until the array grows.
  return point >= 0 && point < static_cast<int>(MeasurePoints().size()) &&
         point < static_cast<int>(ResultValues.size());
}

void ShaftMaxMin::SetSettingsButtonInteractable(bool interactable) {
  if (!SettingsButton) return;
  if (auto* button = SettingsButton->GetComponent<Button>()) button->SetInteractable(interactable);
}

}  // namespace tx
