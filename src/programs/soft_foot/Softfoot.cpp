#include "programs/soft_foot/Softfoot.h"

#include <cmath>
#include <limits>

#include "frame/AppView.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "frame/widgets/PenController.h"
#include "frame/widgets/ZelmoAbColorErrorBox.h"
#include "frame/widgets/ZelmoAbGuidableButton.h"
#include "frame/widgets/ZelmoAbPopup.h"
#include "link/BtNameFilter.h"
#include "format/DateFormat.h"
#include "lists/CurrentMachine.h"
#include "format/NumberFormat.h"
#include "lists/SaveContext.h"
#include "lists/SaveHandler.h"
#include "format/UnitConverter.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "programs/machine_dimensions/MachineDimensionsPanel.h"
#include "programs/soft_foot/ResultsDataModel.h"
#include "programs/soft_foot/SoftfootCalculator.h"
#include "programs/soft_foot/SoftfootFile.h"
#include "sensors/OneAxisTdDataSampler.h"
#include "sensors/PenDataSampler.h"
#include "sensors/PenSensor.h"
#include "sensors/TdDataSampler.h"
#include "sensors/TdSensor.h"

namespace tx {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Added to the drawer's local x, so the guide comes out towards negative x.
constexpr float kGuideSlide = -300;
constexpr double kSaveInfoSeconds = 2;

void SetActive(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// The measuring view of a foot, and the foot whose way-in view (in the sequence, or from
// the results) an id is; -1 for any other view.
constexpr int MeasuringView(int foot) { return 2 + 2 * foot; }
// View 5 gives (5 - 1) / 2 = foot 2, whose measuring view is 2 + 2 * 2 = 6.
constexpr int FootOfWayIn(int view) { return view == 1 || view == 3 || view == 5 || view == 7 ? (view - 1) / 2 : -1; }
constexpr int FootOfWayInFromResults(int view) { return view >= 11 && view <= 14 ? view - 11 : -1; }

// Adds the foot number to the value of F1, so the enumerators from F1 on must follow the foot
// order without gaps.
PenController::PenPositions PenPosition(int foot) {
  return static_cast<PenController::PenPositions>(static_cast<int>(PenController::PenPositions::F1) + foot);
}

}  // namespace

// Defined here and not in the header, where SoftfootCalculator is only declared: the unique_ptr
// needs the complete type to delete it.
Softfoot::Softfoot() = default;
Softfoot::~Softfoot() = default;

// ---------------------------------------------------------------- entering and leaving

void Softfoot::Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings,
                     tx::SensorDataSampler* sampler, int startViewId) {
  remeasuring = false;
  ShowLiveValue(false);
  AppState::Enter(camera, cameraTarget, settings, sampler, startViewId);
  softfootCalculator = std::make_unique<SoftfootCalculator>(sampler, UserInput.get());
  softfootCalculator->OnUpdatedSoftFootValue.Add(this, &Softfoot::OnUpdatedValue);
  currentFoot = 0;
  // Without settings OnSettingsChanged returns before it reaches the loop, so the first start has
  // to happen here.
  if (!Settings || Settings->drawerState() == SettingsModel::DrawerStates::CLOSED) StartMeasureLoop();
  // Called directly once, so that captions, formats and the results kept from an earlier visit are
  // right before any change is reported.
  OnSettingsChanged();
  if (Settings) {
    Settings->OnChangedSettings.Add(this, &Softfoot::OnSettingsChanged);
    // Keeps the very object the listener was added to, so Unsubscribe removes it from there even
    // if Settings points elsewhere by then.
    subscribedSettings_ = Settings;
  }
  // The cast also gives null when there is no sampler; the pen hint is shown then and the
  // dimensions button stays hidden.
  const bool td = dynamic_cast<OneAxisTdDataSampler*>(sampler) != nullptr;
  SetActive(DimensionsButton, td);
  if (HintText)
    HintText->SetText(td ? "Keep the shaft still, press Measure, then loosen the foot and tighten it again."
                         : "Rest the pen on the foot, press Measure, then loosen the foot and tighten it again.");
  if (td && DimensionsPanel && !DimensionsPanel->Complete()) DimensionsPanel->Open();
}

void Softfoot::DimensionsButtonOnClick() {
  if (DimensionsPanel) DimensionsPanel->Open();
}

void Softfoot::Exit() {
  if (DimensionsPanel) DimensionsPanel->Close();
  // Left in the middle of a foot, the guide would still be out at the next visit.
  hideGuide();
  ShowLiveValue(false);
  // From here on a change in the settings drawer no longer reaches OnSettingsChanged, which could
  // start the loop again.
  Unsubscribe();
  StopMeasureLoop();
  softfootCalculator.reset();  // leaves the sampler's listeners
  AppState::Exit();
}

// Covers destruction without a preceding Exit. After an Exit both steps find nothing left to do.
void Softfoot::OnDestroy() {
  Unsubscribe();
  softfootCalculator.reset();
}

// Both references are emptied after the removal, so a repeated call does nothing. The keyboard one
// is set only between SaveButtonOnClick and the keyboard's answer.
void Softfoot::Unsubscribe() {
  if (SettingsModel* settings = subscribedSettings_.get())
    settings->OnChangedSettings.Remove(this, &Softfoot::OnSettingsChanged);
  subscribedSettings_.reset();
  if (NativeKeyboardController* k = subscribedKeyboard_.get()) k->OnFinished.Remove(this, &Softfoot::save);
  subscribedKeyboard_.reset();
}

void Softfoot::StartMeasureLoop() {
  if (tx::SensorDataSampler* sampler = sensorDataSampler.get()) (void)sampler->StartMeasureLoop();
}

void Softfoot::StopMeasureLoop() {
  if (tx::SensorDataSampler* sampler = sensorDataSampler.get()) (void)sampler->StopMeasureLoop();
}

// The measure loop follows the settings drawer: stopped while it is open.
void Softfoot::OnSettingsChanged() {
  const bool mm = Unit() == SettingsModel::UnitSettings::mm;
  for (const Ref<Text>& label : {UnitLabel, ResultsUnitLabel})
    if (label) label->SetText(mm ? "[mm]" : "[mils]");
  _formatstring = mm ? _mmformatstring : _inchformatstring;
  _shortFormatString = mm ? "0.00" : "0";
  // The limit beside every result and in the legend of the colours.
  const std::string limit =
      FormatNumber(UnitConverter::mm2mils(kTolerance, Unit()), mm ? "0.00" : "0.0") + (mm ? " mm" : " mils");
  if (LimitText) LimitText->SetText("Limit " + limit);
  const std::string unit = mm ? "mm" : "mils";
  if (RawValueText && RawValueText->UnitLabel) RawValueText->UnitLabel->SetText("reading, " + unit);
  if (LiveValueText && LiveValueText->UnitLabel)
    LiveValueText->UnitLabel->SetText("largest deviation, " + unit);
  for (const Ref<ZelmoAbColorErrorBox>& box : FootValueBoxes)
    if (box && box->UnitLabel) box->UnitLabel->SetText(std::string(mm ? "mm" : "mils") + " \u00B7 limit " + limit);
  // The result texts follow the unit, so that what is shown and saved agrees with the
  // file's unit line.
  ShowFootResults();
  if (!Enabled || !Settings) return;
  if (Settings->drawerState() == SettingsModel::DrawerStates::CLOSED)
    StartMeasureLoop();
  else
    StopMeasureLoop();
}

// ---------------------------------------------------------------- views

void Softfoot::OnViewFinished(int id) {
  AppState::OnViewFinished(id);
  if (!Enabled) return;
  if (id == kWayOutOfResultsView) {
    // ReMeasureButtonOnClick(2) leaves currentFoot at 2 and leads to view 13. A number outside
    // 0-3, such as the -1 of the exit button, leads out of the program.
    setView(currentFoot >= 0 && currentFoot < kFeet ? 11 + currentFoot : kLeaveView);
    return;
  }
  if (const int foot = FootOfWayInFromResults(id); foot >= 0) {
    ShowPenAt(foot);
    setView(MeasuringView(foot));
    return;
  }
  // Must be tested before currentFoot == -1 below: after an exit that is still true here, and the
  // way out would start itself again instead of raising OnFinished.
  if (id == kLeaveView) {
    OnFinished.Raise(returnValue);
    return;
  }
  // Set by ExitButtonOnClick; the remaining feet and the results are skipped.
  if (currentFoot == -1) {
    HidePen();
    setView(kLeaveView);
    return;
  }
  // A foot measured again, or aborted, returns to the results instead of going on to the next
  // foot. The results view itself is exempt, or it would lead back to itself and never reach view
  // 10.
  if (remeasuring && id != kResultsView) {
    HidePen();
    setView(kResultsView);
    return;
  }
  // When view 3 ends, the pen appears at foot 1 and view 4 follows. A measuring view that ends
  // hides the pen for the flight to the next foot.
  if (const int foot = FootOfWayIn(id); foot >= 0)
    ShowPenAt(foot);
  else
    HidePen();
  // The ids are laid out so that adding one gives the normal sequence: 2 (foot 0 measured), 3, 4
  // and so on, up to 8 and then the results at 9.
  if (id + 1 < static_cast<int>(Views.size())) setView(id + 1);
}

void Softfoot::ShowPenAt(int foot) {
  if (FootTitle) FootTitle->SetText(std::string("Foot ") + kFootNames[static_cast<std::size_t>(foot)]);
  // TD units measure from the shafts, so the machine shows them there instead of a pen at the foot.
  const bool td = dynamic_cast<const TdDataSampler*>(sensorDataSampler.get()) != nullptr;
  SetActive(TdUnits, td);
  if (!Pen) return;
  if (td) {
    Pen->Hide();
    return;
  }
  Pen->SetPosition(PenPosition(foot));
  Pen->Show();
}

void Softfoot::HidePen() {
  if (Pen) Pen->Hide();
  SetActive(TdUnits, false);
}

void Softfoot::FinishCurrentView() {
  if (AppView* view = CurrentView.get()) view->Finish();
}

// ---------------------------------------------------------------- measuring a foot

void Softfoot::MeasureButtonOnClick() {
  // Empties the box before it becomes visible, so the deviation of the previous measurement does
  // not flash up until the next update arrives.
  if (LiveValueText) LiveValueText->SetValue(kNaN, _shortFormatString, Unit());
  ShowLiveValue(true);
  if (softfootCalculator) softfootCalculator->ResetCalculations();
  showGuide();
  // The guidance moves from Exit to Save as soon as a measurement starts;
  // delayedCloseSaveInfoPanel swaps it back after saving.
  if (ExitButton) ExitButton->SetNormal();
  if (SaveButton) SaveButton->SetGuided(true);
}

void Softfoot::ConfirmButtonOnClick() {
  // Stored before currentFoot moves on, or the value would land on the next foot. maxDev is in
  // millimetres whatever unit is displayed.
  if (Results && softfootCalculator) Results->setSoftFootResults(currentFoot, softfootCalculator->maxDev);
  ShowFootResults();
  // After foot 3 this becomes 4, which is no foot; the sequence goes on by view id, so view 8
  // still leads to the results.
  currentFoot += 1;
  ShowLiveValue(false);
  hideGuide();
  FinishCurrentView();
}

void Softfoot::AbortButtonOnClick() {
  // Makes OnViewFinished go to the results rather than to the next foot. The flag stays set until
  // the next Enter, so feet left out are then measured from the results screen.
  remeasuring = true;
  currentFoot += 1;  // the foot keeps its previous result
  ShowLiveValue(false);
  hideGuide();
  FinishCurrentView();
}

void Softfoot::ExitButtonOnClick() {
  // Has to be set before the view is finished, as OnViewFinished reads it to choose the way out.
  currentFoot = -1;
  FinishCurrentView();
}

// The two boxes take turns: the raw reading before a measurement, the largest deviation during it.
void Softfoot::ShowLiveValue(bool live) {
  if (LiveValueText) LiveValueText->sceneObject().SetActive(live);
  if (RawValueText) RawValueText->sceneObject().SetActive(!live);
}

void Softfoot::OnUpdatedValue() {
  const AppView* view = CurrentView.get();
  // Updates that come while no view is enabled are dropped, and the boxes keep their last text.
  if (!view || !view->Enabled || !softfootCalculator) return;
  if (RawValueText) RawValueText->SetValue(Displayed(softfootCalculator->currentValue), _formatstring, Unit());
  if (LiveValueText) LiveValueText->SetValue(Displayed(softfootCalculator->maxDev), _shortFormatString, Unit());
}

void Softfoot::showGuide() {
  SceneObject* drawer = GuideDrawer.get();
  // A second press of Measure must not run the rest: it would store the shifted position as home,
  // and from x = 0 the drawer would go to -300 and then to -600.
  if (showingGuideDrawer || !drawer) return;
  guideDrawerPositionHolder = drawer->transform().localPosition();
  showingGuideDrawer = true;
  Vector3 target = guideDrawerPositionHolder;
  target.x += kGuideSlide;
  guideSlide_ = Tween::MoveLocal(drawer->transform(), target, guideDrawerAnimationTime);
}

void Softfoot::hideGuide() {
  SceneObject* drawer = GuideDrawer.get();
  if (!showingGuideDrawer || !drawer) return;
  showingGuideDrawer = false;
  guideSlide_.Kill();  // a slide still under way would carry it off again
  // Jumps home without a slide, so the next showGuide finds the true resting position to store.
  drawer->transform().SetLocalPosition(guideDrawerPositionHolder);
}

// ---------------------------------------------------------------- the results

void Softfoot::ReMeasureButtonOnClick(int footNumber) {
  remeasuring = true;
  // For foot 2 the views then run 9, 10, 13, 6 and, because remeasuring is set, back to 9.
  currentFoot = footNumber;
  FinishCurrentView();
}

void Softfoot::ReMeasureButtonOnClick() {
  if (ReMeasurePopup) ReMeasurePopup->Show();
  // Hidden while the question is open; both answers bring it back.
  if (SettingsButton) SettingsButton->SetActive(false);
}

void Softfoot::PopupReMeasureButtonOnClick() {
  remeasuring = true;
  if (Results) Results->resetSoftFootResults();
  // resetSoftFootResults raises no event, so the boxes have to be redrawn here.
  ShowFootResults();
  if (ReMeasurePopup) ReMeasurePopup->Hide();
  if (SettingsButton) SettingsButton->SetActive(true);
}

void Softfoot::PopupCancelReMeasureButtonOnClick() {
  if (ReMeasurePopup) ReMeasurePopup->Hide();
  if (SettingsButton) SettingsButton->SetActive(true);
}

void Softfoot::ShowFootResults() {
  for (int foot = 0; foot < kFeet; ++foot) {
    // A foot without a result, or a missing store, passes NaN on to the box.
    const float r = Results ? Results->getSoftFootResults(foot) : kNaN;
    if (ZelmoAbColorErrorBox* box = FootValueBoxes[static_cast<std::size_t>(foot)].get())
      box->SetValue(Displayed(r), _shortFormatString, Unit());
  }
}

// ---------------------------------------------------------------- saving

void Softfoot::SaveButtonOnClick() { OpenNameKeyboard(saveFileName); }

void Softfoot::OpenNameKeyboard(const std::string& text) {
  NativeKeyboardController* k = keyboard.get();
  if (!k) return;
  k->DefaultText = text;
  if (!subscribedKeyboard_) {
    k->OnFinished.Add(this, &Softfoot::save);
    subscribedKeyboard_ = k;
  }
  k->SetEnabled(true);
}

Routine Softfoot::AskNameAgain(std::string typed) {
  co_await NextFrame{};  // the keyboard ends its session after the answer
  OpenNameKeyboard(typed);
}

void Softfoot::save(const std::optional<std::string>& typed) {
  if (NativeKeyboardController* k = subscribedKeyboard_.get()) k->OnFinished.Remove(this, &Softfoot::save);
  subscribedKeyboard_.reset();
  if (!typed) return;
  if (const std::optional<std::string> problem = SavePath::NameProblem(*typed)) {
    ShowNameRefused(engine(), *problem);
    StartRoutine(AskNameAgain(*typed));
    return;
  }
  ShowNameRefused(engine(), "");
  if (SaveButton) SaveButton->SetDisabled(true);
  if (ExitButton) ExitButton->SetDisabled(true);
  if (SettingsButton) SettingsButton->SetActive(false);
  SetActive(RemeasureButton, false);
  SetActive(SaveInfoPanel, true);
  savetime = LocalNow(engine());
  FillSaveInfoPanel(SavePath::BaseName(*typed), "Saving\u2026");
  SaveHandler::SaveWithScreenshot(
      engine(), *typed,
      [content = TextFileContent()](const std::string& name) mutable {
        content.fileName = SoftfootFile::TextFileName(name);
        return std::vector<SaveFile>{{".txt", SoftfootFile::Text(content)}};
      },
      [self = Ref<Softfoot>(this)](const SaveResult& result) {
        if (Softfoot* state = self.get()) state->onSaved(result);
      });
}

void Softfoot::FillSaveInfoPanel(const std::string& fileName, const std::string& outcome) {
  if (!SaveInfoPanel) return;
  const auto* app = engine().services().Get<ApplicationInfo>();
  const std::string product = app ? app->productName + " " + app->version : std::string();
  const std::string name = FirstSensorName();
  const std::string lines[] = {fileName,
                               FormatDateTime(savetime, Settings ? Settings->DateFormat() : "MM-dd-yyyy"),
                               FormatDateTime(savetime, Settings ? Settings->ClockFormat : "HH:mm"),
                               name.empty() ? std::string() : BtNameFilter::GetLongName(name),
                               outcome,
                               product};
  const std::vector<Text*> texts = SaveInfoPanel->GetComponentsInChildren<Text>(true);
  for (std::size_t i = 0; i < std::size(lines) && i < texts.size(); ++i) texts[i]->SetText(lines[i]);
}

std::string Softfoot::FirstSensorName() const {
  const tx::SensorDataSampler* sampler = sensorDataSampler.get();
  const Sensor* first = nullptr;
  // A missing sampler fails both casts and a sampler of another kind does too, which leaves the
  // name empty.
  if (const auto* pens = dynamic_cast<const PenDataSampler*>(sampler))
    first = pens->primarySensor.get();
  else if (dynamic_cast<const TdDataSampler*>(sampler))
    first = sampler->Sensor1();
  return first ? first->btName : std::string();
}

SoftfootFileContent Softfoot::TextFileContent() const {
  const std::string sensor = FirstSensorName();
  SoftfootFileContent content;
  content.stamp = JobStamp(engine(), Settings, savetime);
  content.sensorType = BtNameFilter::GetType(sensor);
  content.sensorSerial = BtNameFilter::GetSerial(sensor);
  content.unit = UnitName(Unit());
  for (std::size_t foot = 0; foot < kFeet; ++foot)
    if (const Text* text = FootValueTexts[foot].get()) content.footTexts[foot] = text->text();
  return content;
}

void Softfoot::onSaved(const SaveResult& result) {
  FillSaveInfoPanel(result.name, result.Message());
  ShowSaveResult(engine(), result);
  StartRoutine(delayedCloseSaveInfoPanel(kSaveInfoSeconds));
}

Routine Softfoot::delayedCloseSaveInfoPanel(double delay) {
  co_await WaitForSeconds{delay};
  if (ExitButton) ExitButton->SetGuided(true);
  if (SaveButton) SaveButton->SetNormal();
  if (SettingsButton) SettingsButton->SetActive(true);
  SetActive(RemeasureButton, true);
  SetActive(SaveInfoPanel, false);
}

// ---------------------------------------------------------------- helpers

SettingsModel::UnitSettings Softfoot::Unit() const {
  return Settings ? Settings->unitSettings() : SettingsModel::UnitSettings::UNSET;
}

// The store is never converted, so after a change of unit it is enough to show the results again.
double Softfoot::Displayed(float millimetres) const { return UnitConverter::mm2mils(millimetres, Unit()); }

}  // namespace tx
