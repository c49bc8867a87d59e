#include "programs/shaft_alignment/ShaftAlignment.h"

#include <algorithm>
#include <cmath>

#include "format/NumberFormat.h"
#include "format/UnitConverter.h"
#include "frame/AppView.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "lists/CurrentMachine.h"
#include "platform/SettingsStore.h"
#include "lists/SaveContext.h"
#include "lists/SaveHandler.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "programs/machine_dimensions/MachineDimensionsPanel.h"
#include "programs/machine_dimensions/UserInputDataModel.h"
#include "programs/shaft_alignment/AlignmentDial.h"
#include "programs/shaft_alignment/AlignmentFile.h"
#include "programs/shaft_alignment/AlignmentSetup.h"
#include "sensors/SensorDataSampler.h"
#include "sensors/TdSensor.h"
#include "sensors/TwoAxisTdDataSampler.h"

namespace tx {
namespace {

using alignment::Grade;
using alignment::Plane;
using alignment::Position;
using alignment::UnitReading;
using Value = AlignmentSetup::Value;

using alignment::kAcceptableRgb;
using alignment::kExcellentRgb;
using alignment::kOutRgb;

Color GradeColor(Grade g) {
  return Color::FromRgb(alignment::RgbOf(g));
}

// A label the sensor does not send gives NaN, the calculation's sign for a missing value; that is
// how X stays empty on a one-axis unit.
float ValueOf(const SensorDataSampler::SensorValues& sensor, const char* label) {
  for (const Sensor::SensorValue& v : sensor.Values)
    if (v.Label == label) return v.Value;
  return std::numeric_limits<float>::quiet_NaN();
}

// An angle on the screen: no value is "-----", never "NaN".
std::string Degrees(double degrees) {
  return std::isfinite(degrees) ? FormatNumber(degrees, "+0.0;-0.0") + "°" : "-----";
}

}  // namespace

// ---------------------------------------------------------------- entering and leaving

void ShaftAlignment::Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings,
                           tx::SensorDataSampler* sampler, int startViewId) {
  positions_.clear();
  asFound_.reset();
  asFoundReadings_ = {};
  latestReadings_ = {};
  sweeping_ = false;
  latest_.reset();
  fitS_.reset();
  fitM_.reset();
  moved_ = repeat_ = firstSet_ = unsaved_ = false;
  view_ = 0;
  nextView_ = -1;
  AppState::Enter(camera, cameraTarget, settings, sampler, startViewId);
  steady_.emplace(TwoAxis());
  sweep_.emplace(TwoAxis());
  if (sampler) {
    sampler->OnUpdatedValue.Add(this, &ShaftAlignment::OnUpdatedValue);
    sampler->OnConnectionChanged.Add(this, &ShaftAlignment::OnConnectionChanged);
    subscribed_ = sampler;
  }
  if (Settings) {
    Settings->OnChangedSettings.Add(this, &ShaftAlignment::OnSettingsChanged);
    subscribedSettings_ = Settings;
  }
  if (keyboard) keyboard->OnFinished.Add(this, &ShaftAlignment::OnKeyboardFinished);
  if (UserInput) UserInput->OnUserInputChanged.Add(this, &ShaftAlignment::ShowSetup);
  OnSettingsChanged();
}

// The handlers come off before the loop stops and the base class leaves, so no update from those
// sources reaches a state that is half closed.
void ShaftAlignment::Exit() {
  if (DimensionsPanel) DimensionsPanel->Close();
  Unsubscribe();
  StopLoop();
  AppState::Exit();
}

// Covers an object destroyed without having gone through Exit.
void ShaftAlignment::OnDestroy() { Unsubscribe(); }

// Can run more than once, from Exit and again from OnDestroy. The remembered sampler and settings
// are reset after use, so a second run finds nothing to take off them.
void ShaftAlignment::Unsubscribe() {
  if (tx::SensorDataSampler* s = subscribed_.get()) {
    s->OnUpdatedValue.Remove(this, &ShaftAlignment::OnUpdatedValue);
    s->OnConnectionChanged.Remove(this, &ShaftAlignment::OnConnectionChanged);
  }
  subscribed_.reset();
  if (SettingsModel* s = subscribedSettings_.get()) s->OnChangedSettings.Remove(this, &ShaftAlignment::OnSettingsChanged);
  subscribedSettings_.reset();
  if (NativeKeyboardController* k = keyboard.get()) k->OnFinished.Remove(this, &ShaftAlignment::OnKeyboardFinished);
  if (UserInputDataModel* u = UserInput.get()) u->OnUserInputChanged.Remove(this, &ShaftAlignment::ShowSetup);
}

// The measure loop follows the settings drawer; the texts follow the unit.
void ShaftAlignment::OnSettingsChanged() {
  for (const Ref<Text>& label : UnitLabels) SetText(label, Inch() ? "[mils]" : "[mm]");
  SetText(SetupUnitLabel, Inch() ? "[in, mils]" : "[mm]");
  ShowSetup();
  ShowMeasuring();
  ShowResult();
  // ShowMove runs just while its view is open, because it calls FollowMove, which changes the live
  // fits and the followed_ flags.
  if (view_ == kMoveView) ShowMove();
  // The texts above are brought up to date even when the state is not enabled; the measure loop is
  // left alone then.
  if (!Enabled) return;
  if (DrawerClosed())
    StartLoop();
  else
    StopLoop();
}

// ---------------------------------------------------------------- views

void ShaftAlignment::GoTo(int view) {
  // The target is noted before the current view is told to finish, because OnViewFinished reads
  // it. The order holds whether the end is reported at once or later.
  nextView_ = view;
  if (AppView* current = CurrentView.get()) current->Finish();
}

void ShaftAlignment::OnViewFinished(int id) {
  // The base class goes first and Enabled is tested after it, so nothing is opened once the state
  // is no longer enabled.
  AppState::OnViewFinished(id);
  if (!Enabled) return;
  // View 0 leads to the set-up whatever nextView_ holds. Other views lead where GoTo pointed, and
  // −1 opens nothing. The target is cleared once read, so that a later end cannot use it again.
  const int next = id == 0 ? kSetupView : nextView_;
  nextView_ = -1;
  if (next < 0) return;
  view_ = next;
  setView(next);
  // The texts are filled on opening, as the sampler refreshes the measure and move views just
  // while view_ names them.
  if (next == kMeasureView) ShowMeasuring();
  if (next == kResultView) ShowResult();
  if (next == kMoveView) ShowMove();
}

// Goes one step back along set-up, measuring, result and move. Going back from the result keeps
// positions_ and firstSet_, so further positions add to the same set.
void ShaftAlignment::BackButtonOnClick() {
  switch (view_) {
    case kMeasureView: GoTo(kSetupView); break;
    case kResultView: GoTo(kMeasureView); break;
    case kMoveView: GoTo(kResultView); break;
    default: Finish(0); break;
  }
}

void ShaftAlignment::Leave(const std::function<void()>& leave) {
  // With nothing unsaved, or no way to ask, leave runs at once. Otherwise it runs from the
  // confirmation, which holds its own copy of the function because the answer may come after this
  // call has returned.
  if (!unsaved_ || !AskFirst) return leave();
  AskFirst("Leave without saving?", std::string("The ") + (repeat_ ? (moved_ ? "as-left" : "repeat") : "as-found") +
                                        " result is not saved; it goes when you leave.",
           "Leave", [this, leave] {
             // Cleared before leave runs, so that passing through Leave again on the way out does
             // not ask a second time.
             unsaved_ = false;
             leave();
           });
}

// ---------------------------------------------------------------- set-up

void ShaftAlignment::DimensionsButtonOnClick() {
  if (DimensionsPanel) DimensionsPanel->Open();
}

void ShaftAlignment::EditButtonOnClick(int value) {
  NativeKeyboardController* k = keyboard.get();
  if (!k || !Setup) return;
  editing_ = Editing::Value;
  editingValue_ = value;
  const double v = Setup->Get(static_cast<Value>(value));
  k->DefaultText = !std::isfinite(v) ? "" : static_cast<Value>(value) == Value::Speed ? FormatNumber(v, "0")
                   : static_cast<Value>(value) == Value::CouplingDiameter          ? Distance(v)
                                                                                   : Length(v);
  OnScreenKeyboard::Of(engine()).SetPrompt(EditPrompt(value));
  k->SetEnabled(true);
}

std::string ShaftAlignment::EditPrompt(int edited) const {
  const auto value = static_cast<Value>(edited);
  const double v = Setup ? Setup->Get(value) : std::numeric_limits<double>::quiet_NaN();
  const bool inch = Inch();
  const std::string length = inch ? "mils" : "mm";
  if (value == Value::Speed)
    return "Speed in rpm, more than 0 up to 100000; now " + (std::isfinite(v) ? FormatNumber(v, "0") + " rpm" : "not set");
  if (value == Value::CouplingDiameter)
    return std::string("Coupling diameter in ") + (inch ? "inches" : "mm") + ", more than 0; now " + Distance(v) +
           (inch ? " in" : " mm");
  const char* name = value == Value::FrontVerticalTarget   ? "Target, front feet, vertical"
                     : value == Value::RearVerticalTarget  ? "Target, rear feet, vertical"
                     : value == Value::FrontHorizontalTarget ? "Target, front feet, horizontal"
                                                             : "Target, rear feet, horizontal";
  const std::string limit = inch ? FormatNumber(5 / UnitConverter::kMillimetresPerInch * 1000, "0.0") : "5";
  return std::string(name) + " in " + length + ", \u2212" + limit + " to " + limit + "; now " + Length(v) + " " + length;
}

void ShaftAlignment::FixedButtonOnClick() {
  if (!Setup) return;
  Setup->FixedMachine(Setup->FixedMachine() == alignment::Fixed::S ? alignment::Fixed::M : alignment::Fixed::S);
  // Refreshed by hand, as Enter does not subscribe to the set-up's own change event.
  ShowSetup();
}

void ShaftAlignment::OnKeyboardFinished(const std::optional<std::string>& text) {
  const Editing editing = editing_;
  if (editing == Editing::Value) OnScreenKeyboard::Of(engine()).SetPrompt("");
  editing_ = Editing::None;
  if (!text) return;
  if (editing == Editing::FileName) {
    Save(*text);
    return;
  }
  if (editing != Editing::Value || !Setup) return;
  const auto value = static_cast<Value>(editingValue_);
  const AlignmentSetup::Typed typed = AlignmentSetup::Check(value, *text, Inch());
  if (!typed.stored) {
    SetText(SetupMessage, typed.refusal);
    return;
  }
  SetText(SetupMessage, "");
  Setup->Set(value, *typed.stored);
  ShowSetup();
}

// Also the handler for changed machine distances, so it reads everything anew. Distances and
// targets pass through the formatters, which show a missing value as dashes.
void ShaftAlignment::ShowSetup() {
  if (!Setup) return;
  const alignment::Dimensions d = Dims();
  SetText(DimensionsText, "S2M " + Distance(d.s2m) + "   C2M " + Distance(d.c2m) + "   M2F " + Distance(d.m2f) +
                              "   F2F " + Distance(d.f2f));
  const double rpm = Setup->Get(Value::Speed);
  SetText(SpeedText, std::isfinite(rpm) ? FormatNumber(rpm, "0") + " rpm" : "-----");
  SetText(CouplingText, Distance(Setup->Get(Value::CouplingDiameter)));
  SetText(FixedText, Setup->FixedMachine() == alignment::Fixed::S ? "S stays, M moves" : "M stays, S moves");
  // Pairs one foot's vertical and horizontal targets on one line, as the labels are arranged by
  // foot and the stored values by plane.
  const auto targets = [this](Value vertical, Value horizontal) {
    return "V " + Length(Setup->Get(vertical)) + "   H " + Length(Setup->Get(horizontal));
  };
  SetText(FrontTargetText, targets(Value::FrontVerticalTarget, Value::FrontHorizontalTarget));
  SetText(RearTargetText, targets(Value::RearVerticalTarget, Value::RearHorizontalTarget));
  ShowWhoseFeet();
}

// With M fixed, M2F and F2F run from the S unit to S's feet and the corrections are S's.
void ShaftAlignment::ShowWhoseFeet() {
  // Without a set-up the captions are those of M as the moving machine, which matches the default
  // of S fixed.
  const bool sMoves = Setup && Setup->FixedMachine() == alignment::Fixed::M;
  if (DimensionsPanel) {
    using Distance = UserInputDataModel::Distance;
    DimensionsPanel->SetMeaning(Distance::M2F, sMoves ? "S unit to S's front feet" : "M unit to the front feet");
    DimensionsPanel->SetMeaning(Distance::F2F, sMoves ? "S's front feet to its rear feet" : "front feet to rear feet");
  }
  const std::string front = sMoves ? "S front feet" : "M front feet";
  const std::string rear = sMoves ? "S rear feet" : "M rear feet";
  for (const Ref<Text>& caption : {Vertical.frontCaption, Horizontal.frontCaption, MoveFrontCaption})
    SetText(caption, front);
  for (const Ref<Text>& caption : {Vertical.rearCaption, Horizontal.rearCaption, MoveRearCaption})
    SetText(caption, rear);
}

void ShaftAlignment::MeasureButtonOnClick() {
  if (const std::string refusal = AlignmentSetup::DimensionsRefusal(Dims()); !refusal.empty()) {
    SetText(SetupMessage, refusal);
    if (DimensionsPanel) DimensionsPanel->Open();
    return;
  }
  SetText(SetupMessage, "");
  positions_.clear();
  if (sweep_) sweep_->Clear();
  firstSet_ = false;
  if (steady_) steady_->Clear();
  GoTo(kMeasureView);
}

// ---------------------------------------------------------------- measuring

std::optional<Position> ShaftAlignment::Reading() const {
  const tx::SensorDataSampler* sampler = sensorDataSampler.get();
  if (!sampler) return std::nullopt;
  const auto values = sampler->GetSensorValues(1);
  // The first entry is taken as the S unit and the second as M; with fewer than two there is no
  // pair to use. A reading with NaN in it is still returned, so that a loss reaches the window.
  if (values.size() < 2) return std::nullopt;
  const auto unit = [](const SensorDataSampler::SensorValues& v) {
    return UnitReading{ValueOf(v, "R"), ValueOf(v, "Y"), ValueOf(v, "X")};
  };
  return Position{unit(values[0]), unit(values[1])};
}

void ShaftAlignment::OnUpdatedValue() {
  if (!steady_) return;
  if (const auto reading = Reading()) {
    const double now = engine().time().unscaledTime();
    steady_->Add(now, *reading);
    AddToSweep(now, *reading);
  }
  if (view_ == kMeasureView) ShowMeasuring();
  if (view_ == kMoveView) ShowMove();
}

// Each unit's reading goes into the sweep, while sweeping, when its reply brought a spot, with
// the angle at which the unit saw that spot (not the newest angle, which may come from a
// later reply). The replies are counted all along, so that a sweep starts from the next spot.
void ShaftAlignment::AddToSweep(double now, const Position& reading) {
  const tx::SensorDataSampler* sampler = sensorDataSampler.get();
  if (!sweep_ || !sampler) return;
  const Sensor* units[2] = {sampler->Sensor1(), sampler->Sensor2()};
  for (int i = 0; i < 2; ++i) {
    const auto* unit = dynamic_cast<const TdSensor*>(units[i]);
    if (!unit || unit->spotReplies == spotRepliesSeen_[i]) continue;
    spotRepliesSeen_[i] = unit->spotReplies;
    if (!sweeping_ || view_ != kMeasureView) continue;
    UnitReading spot = i == 0 ? reading.s : reading.m;
    spot.angle = unit->spotAngle;
    sweep_->Add(now, i == 0 ? alignment::AlignmentSweep::Side::S : alignment::AlignmentSweep::Side::M, spot,
                sampler->ReplyIntervalSeconds());
  }
}

// A unit lost or come back: its missing reading goes into the window, so that nothing from
// before the loss is taken or shown as live.
void ShaftAlignment::OnConnectionChanged() { OnUpdatedValue(); }

std::string ShaftAlignment::NoReading() const {
  const tx::SensorDataSampler* sampler = sensorDataSampler.get();
  const auto values = sampler ? sampler->GetSensorValues(1) : std::vector<SensorDataSampler::SensorValues>{};
  if (values.size() < 2) return "Both units are lost: wait until they connect again.";
  const bool lostS = values[0].SensorName == SensorDataSampler::kMissingSensorName;
  const bool lostM = values[1].SensorName == SensorDataSampler::kMissingSensorName;
  if (lostS && lostM) return "Both units are lost: wait until they connect again.";
  if (lostS || lostM) return std::string("The ") + (lostS ? "S" : "M") + " unit is lost: wait until it connects again.";
  // Connected, but silent now, or no complete reading for the whole window (a lost reply now
  // and then is no reason): the hint names the cause the unit showed.
  const Sensor* unitS = sampler->Sensor1();
  const Sensor* unitM = sampler->Sensor2();
  if (const Sensor* silent = sampler->SilentSensor())
    return sampler->NoReadingHint(silent, silent == unitS ? "the S unit" : "the M unit");
  const auto latest = steady_ ? steady_->Latest() : std::nullopt;
  const auto reads = [this](const UnitReading& r) {
    return std::isfinite(r.angle) && std::isfinite(r.y) && (!TwoAxis() || std::isfinite(r.x));
  };
  if (!latest || !reads(latest->s)) return sampler->NoReadingHint(unitS, "the S unit");
  if (!reads(latest->m)) return sampler->NoReadingHint(unitM, "the M unit");
  return "";
}

void ShaftAlignment::TakeButtonOnClick() {
  // Tested again at the click although ShowMeasuring disables the button, because the shafts may
  // have moved or a unit dropped out since the last drawing.
  const auto steady = steady_ && NoReading().empty() ? steady_->Steady() : std::nullopt;
  if (!steady) {
    SetText(MeasureMessage, "Let the shafts come to rest first.");
    return;
  }
  if (NearTaken(steady->s.angle)) {
    SetText(MeasureMessage, "This position is taken: turn the shafts on, in the same direction.");
    return;
  }
  positions_.push_back(*steady);
  SetText(MeasureMessage, "");
  ShowMeasuring();
}

bool ShaftAlignment::NearTaken(double degrees) const {
  std::vector<double> taken;
  for (const Position& p : positions_) taken.push_back(p.s.angle);
  return alignment::AlignmentDial::NearTaken(taken, degrees);
}

void ShaftAlignment::SweepButtonOnClick() {
  sweeping_ = !sweeping_;
  ClearButtonOnClick();
}

void ShaftAlignment::ClearButtonOnClick() {
  positions_.clear();
  if (sweep_) sweep_->Clear();
  firstSet_ = false;
  SetText(MeasureMessage, "");
  ShowMeasuring();
}

void ShaftAlignment::ShowMeasuring() {
  SetText(SweepCaption, sweeping_ ? "Positions" : "Sweep");
  if (TakeButton) TakeButton->sceneObject().SetActive(!sweeping_);
  std::vector<double> angles;
  for (const Position& p : positions_) angles.push_back(p.s.angle);
  if (sweeping_ && sweep_) angles = sweep_->AnglesS();
  const double spread = sweeping_ && sweep_ ? sweep_->Arc() : alignment::Spread(angles);
  const auto verdict = alignment::Judge(spread);
  // The dial: dots on the arc the positions or the sweep cover in the arc colour, the rest missing.
  const std::vector<bool> covered = alignment::AlignmentDial::CoveredDots(angles, DialDots.size());
  for (std::size_t i = 0; i < DialDots.size(); ++i)
    if (Image* dot = DialDots[i].get()) dot->SetColor(Color::FromRgb(covered[i] ? kDotCoveredRgb : kDotMissingRgb));
  for (std::size_t i = 0; i < TakenMarks.size(); ++i)
    if (Image* mark = TakenMarks[i].get()) {
      mark->sceneObject().SetActive(!sweeping_ && i < positions_.size());
      if (i < positions_.size()) PlaceOnDial(*mark, positions_[i].s.angle);
    }
  // Angles, rest and Take only from readings the units give now.
  const std::string noReading = NoReading();
  const auto latest = noReading.empty() && steady_ ? steady_->Latest() : std::nullopt;
  if (Image* mark = UnitMark.get()) {
    mark->sceneObject().SetActive(latest.has_value());
    if (latest) PlaceOnDial(*mark, latest->s.angle);
  }
  SetText(AnglesText, latest ? "S " + Degrees(latest->s.angle) + "   M " + Degrees(latest->m.angle) : "S -----   M -----");
  std::string arc = "Arc: -----";
  if (angles.size() >= 2) {
    arc = "Arc " + FormatNumber(spread, "0") + "°, missing " + FormatNumber(360 - spread, "0") + "°";
    if (verdict == alignment::SpreadVerdict::Refused) arc += sweeping_ ? ": sweep on to at least 60°" : ": spread to at least 60°";
    else if (verdict == alignment::SpreadVerdict::Narrow) arc += ": narrow, 90° or more is better";
  }
  SetText(ArcText, arc);
  if (ArcText)
    ArcText->SetColor(Color::FromRgb(angles.size() < 2 || verdict == alignment::SpreadVerdict::Good ? kInkRgb
                                     : verdict == alignment::SpreadVerdict::Narrow                ? kAcceptableRgb
                                                                                                  : kOutRgb));
  const bool enough = sweeping_ ? std::min(sweep_->S().Taken().size(), sweep_->M().Taken().size()) >= 3
                                : positions_.size() >= 3;
  if (ResultButton) ResultButton->SetInteractable(enough && verdict != alignment::SpreadVerdict::Refused);
  if (sweeping_) return ShowSweeping();
  const auto still = steady_ && noReading.empty() ? steady_->Steady() : std::nullopt;
  const bool takenHere = still && NearTaken(still->s.angle);
  const bool steady = still && !takenHere;
  SetText(SteadyText, !noReading.empty() ? noReading
                      : takenHere        ? "Taken here: turn the shafts on to the next position"
                      : steady           ? "At rest: take the position"
                                         : "Turning… wait until the shafts stand still");
  if (SteadyText)
    SteadyText->SetColor(Color::FromRgb(!noReading.empty() ? kOutRgb : steady ? kExcellentRgb : kAcceptableRgb));
  std::string taken;
  for (const Position& p : positions_) taken += (taken.empty() ? "" : ", ") + FormatNumber(p.s.angle, "0") + "°";
  SetText(PositionsText, std::to_string(positions_.size()) + (positions_.size() == 1 ? " position" : " positions") +
                             (taken.empty() ? "  (at least 3)" : ": " + taken));
  if (TakeButton) TakeButton->SetInteractable(steady);
}

// While sweeping: what becomes of the readings, and how many were kept and left out.
void ShaftAlignment::ShowSweeping() {
  using alignment::SweepVerdict;
  const std::string noReading = NoReading();
  const auto notice = sweep_->Notice(engine().time().unscaledTime());
  const std::string back = Degrees(sweep_->S().FurthestAngle());
  SetText(SteadyText, !noReading.empty()                      ? noReading
                      : notice == SweepVerdict::TooFast        ? "Too fast: turn slower, readings are left out"
                      : notice == SweepVerdict::TurnedBack     ? "Turned back: left out until the shafts pass " + back +
                                                                 " again (coupling play)"
                      : sweep_->S().Taken().size() < 2         ? "Turn the shafts slowly in one direction"
                                                               : "Sweeping: turn on slowly and steadily");
  if (SteadyText)
    SteadyText->SetColor(Color::FromRgb(!noReading.empty() ? kOutRgb : notice ? kAcceptableRgb : kExcellentRgb));
  const auto& left = sweep_->S().Left();
  const std::size_t kept = sweep_->S().Taken().size();
  SetText(PositionsText, std::to_string(kept) + (kept == 1 ? " reading" : " readings") +
                             (left.tooFast + left.turnedBack == 0
                                  ? ""
                                  : ", left out " + std::to_string(left.tooFast) + " too fast, " +
                                        std::to_string(left.turnedBack) + " turned back"));
}

std::optional<alignment::Result> ShaftAlignment::Solve(const Readings& readings) const {
  return alignment::Solve(readings.s, readings.m, TwoAxis(), Dims(), Setup->FixedMachine(), Setup->Targets(Plane::Vertical),
                          Setup->Targets(Plane::Horizontal));
}

ShaftAlignment::Readings ShaftAlignment::Measured() const {
  Readings r;
  if (sweeping_ && sweep_) {
    r.s = sweep_->S().Taken();
    r.m = sweep_->M().Taken();
    r.swept = true;
    r.leftOut = sweep_->S().Left();
    return r;
  }
  for (const Position& p : positions_) {
    r.s.push_back(p.s);
    r.m.push_back(p.m);
  }
  return r;
}

void ShaftAlignment::ResultButtonOnClick() {
  if (!Setup) return;
  const Readings readings = Measured();
  const auto result = Solve(readings);
  if (!result) {
    SetText(MeasureMessage, readings.swept ? "No result: sweep the shafts through at least 60°."
                            : positions_.size() < 3 ? "Take at least three positions."
                                                    : "No result: spread the positions over at least 60°.");
    return;
  }
  fitS_ = alignment::FitUnit(readings.s, TwoAxis());
  fitM_ = alignment::FitUnit(readings.m, TwoAxis());
  liveS_ = fitS_;
  liveM_ = fitM_;
  followed_[0] = followed_[1] = true;
  // Positions added to the first set refine the as-found result: a repeat is a fresh set.
  if (firstSet_) asFound_.reset();
  repeat_ = asFound_.has_value();
  firstSet_ = !repeat_;
  if (!asFound_) {
    asFound_ = result;
    asFoundReadings_ = readings;
  } else if (const auto again = Solve(asFoundReadings_)) {
    // The set-up may have changed since (fixed machine, distances, targets): the file and the
    // report hold one set-up, which both results must be computed with.
    asFound_ = again;
  }
  latest_ = result;
  latestReadings_ = readings;
  unsaved_ = true;
  GoTo(kResultView);
}

void ShaftAlignment::PlaceOnDial(Image& mark, double degrees) const {
  mark.transform().rect().anchoredPosition = alignment::AlignmentDial::PointAt(degrees, DialRadius);
}

// ---------------------------------------------------------------- the result

void ShaftAlignment::ShowPlane(const alignment::PlaneResult& plane, bool vertical, PlaneTexts& t) const {
  const double diameter = Setup ? Setup->Get(Value::CouplingDiameter) : std::nan("");
  // With thermal-growth targets the misalignment shown and graded is the one from the
  // targets' line; without, the two are the same.
  SetText(t.offset, Length(plane.OffsetFromTarget()));
  SetText(t.angle, Slope(plane.AngleFromTarget()));
  SetText(t.gap, Length(plane.AngleFromTarget() * diameter));
  SetText(t.angleUnit, Inch() ? "per 10 inches" : "per 100 mm");
  if (const auto row = Row()) {
    // Graded as shown: near a limit the figure carries one more digit.
    const auto gradedOffset = AlignmentFile::GradedOffset(plane.OffsetFromTarget(), Inch(), *row);
    const auto gradedAngle = AlignmentFile::GradedAngle(plane.AngleFromTarget(), Inch(), *row);
    SetText(t.offset, gradedOffset.text);
    SetText(t.angle, gradedAngle.text);
    const Grade offset = gradedOffset.grade;
    const Grade angle = gradedAngle.grade;
    if (t.offset) t.offset->SetColor(GradeColor(offset));
    if (t.angle) t.angle->SetColor(GradeColor(angle));
    const Grade both = std::max(offset, angle);
    SetText(t.grade, alignment::TextOf(both));
    if (t.grade) t.grade->SetColor(GradeColor(both));
  } else {
    for (const Ref<Text>& text : {t.offset, t.angle})
      if (text) text->SetColor(Color::FromRgb(kInkRgb));
    SetText(t.grade, "not graded");
    if (t.grade) t.grade->SetColor(Color::FromRgb(kInkRgb));
  }
  SetText(t.front, Length(plane.frontCorrection));
  SetText(t.frontAction, CorrectionOf(plane.frontCorrection, vertical).words);
  SetText(t.rear, Length(plane.rearCorrection));
  SetText(t.rearAction, CorrectionOf(plane.rearCorrection, vertical).words);
}

// A correction that shows as zero needs nothing done; otherwise shims go in or out, or the
// foot moves right or left as seen from S towards M.
ShaftAlignment::Correction ShaftAlignment::CorrectionOf(double mm, bool vertical) const {
  if (!std::isfinite(mm)) return {"", ""};
  if (std::stod(Length(mm)) == 0) return {"in place", "•"};
  if (vertical) return mm > 0 ? Correction{"add shims", "↑"} : Correction{"remove shims", "↓"};
  return mm > 0 ? Correction{"move right", "→"} : Correction{"move left", "←"};
}

void ShaftAlignment::ShowResult() {
  if (!latest_) return;
  ShowPlane(latest_->vertical, true, Vertical);
  ShowPlane(latest_->horizontal, false, Horizontal);
  SetText(ResultTitle, !repeat_ ? "As found" : moved_ ? "As left" : "Repeat");
  const double rpm = Setup ? Setup->Get(Value::Speed) : std::nan("");
  if (const auto row = Row()) {
    const std::string length = Inch() ? " mils, " : " mm, ";
    const std::string per = Inch() ? " /10\"" : " /100 mm";
    const std::vector<std::string> limits = AlignmentFile::Limits(*row, Inch());
    SetText(ToleranceText, "Limits at " + FormatNumber(rpm, "0") + " rpm:  excellent " + limits[0] + length + limits[1] +
                               per + ";  acceptable " + limits[2] + length + limits[3] + per);
  } else {
    SetText(ToleranceText, "No speed set: the result is not graded.");
  }
  ShowCheck(latest_->check);
  const auto verdict = alignment::Judge(latest_->spread);
  // Three one-axis positions fit exactly: their residual says nothing.
  const std::size_t count = latestReadings_.s.size();
  const bool fitted = count > (TwoAxis() ? 2u : 3u);
  const auto& left = latestReadings_.leftOut;
  const std::string what = latestReadings_.swept ? "Sweep over " + FormatNumber(latest_->spread, "0") + "°, " +
                                                       std::to_string(count) + " readings"
                                                 : std::to_string(count) + " positions over " +
                                                       FormatNumber(latest_->spread, "0") + "°";
  const std::string leftOut = !latestReadings_.swept || left.tooFast + left.turnedBack == 0
                                  ? ""
                                  : "; left out " + std::to_string(left.tooFast) + " too fast, " +
                                        std::to_string(left.turnedBack) + " turned back";
  SetText(QualityText, what + (fitted ? ", residual " + Small(latest_->residual) : "") + leftOut +
                           (verdict == alignment::SpreadVerdict::Narrow ? "; narrow arc, less certain" : "") +
                           (HasTargets() ? "; offset and angle from the targets" : ""));
  // The first result beside this one, in the sense of the cards (from the targets' line).
  std::string repeat;
  if (repeat_ && asFound_) {
    const auto& a = *asFound_;
    const auto& b = *latest_;
    const auto pair = [this](double offset, double angle) { return Length(offset) + " / " + Slope(angle); };
    const std::string units = Inch() ? " (mils, /10\")" : " (mm, /100 mm)";
    repeat = moved_ ? "As found, offset / angle: V " + pair(a.vertical.OffsetFromTarget(), a.vertical.AngleFromTarget()) +
                          ", H " + pair(a.horizontal.OffsetFromTarget(), a.horizontal.AngleFromTarget()) + units
                    : "Against the first, offset / angle: V " +
                          pair(b.vertical.OffsetFromTarget() - a.vertical.OffsetFromTarget(),
                               b.vertical.AngleFromTarget() - a.vertical.AngleFromTarget()) +
                          ", H " +
                          pair(b.horizontal.OffsetFromTarget() - a.horizontal.OffsetFromTarget(),
                               b.horizontal.AngleFromTarget() - a.horizontal.AngleFromTarget()) +
                          units;
  }
  SetText(RepeatText, repeat);
}

// The check of the readings in a word and a colour, with what it found.
void ShaftAlignment::ShowCheck(const std::optional<alignment::ReadingsCheck>& check) {
  using alignment::CheckVerdict;
  if (!check) {
    SetText(CheckText, "No readings check with three positions: take 12, 3, 6 and 9 o'clock for one.");
    if (CheckText) CheckText->SetColor(Color::FromRgb(kMutedRgb));
    return;
  }
  std::string text = std::string("Readings check ") + alignment::TextOf(check->verdict) + ": ";
  if (check->kind == alignment::CheckKind::FourReadings) {
    const std::string apart = Length(std::fabs(check->difference)).substr(1) + (Inch() ? " mils" : " mm");
    text += check->verdict == CheckVerdict::Passed ? "12+6 = 3+9 (" + apart + " apart)"
                                                   : "12+6 and 3+9 are " + apart + " apart";
    if (check->verdict != CheckVerdict::Passed && check->span > alignment::kCheckFloorMm)
      text += ", " + FormatNumber(100 * std::fabs(check->difference) / check->span, "0") + " %";
  } else {
    // The residual's own limit: a four-reading difference d shows as a residual of d / 4.
    const double limit = alignment::CheckTolerance(check->span) * (check->verdict == CheckVerdict::Failed ? 2 : 1) / 4;
    text += std::string(check->verdict == CheckVerdict::Passed ? "the residual stays within " : "the residual exceeds ") +
            Small(limit);
  }
  if (check->verdict != CheckVerdict::Passed) text += "; check the brackets and measure again";
  SetText(CheckText, text);
  if (CheckText)
    CheckText->SetColor(Color::FromRgb(check->verdict == CheckVerdict::Passed     ? kExcellentRgb
                                       : check->verdict == CheckVerdict::Doubtful ? kAcceptableRgb
                                                                                  : kOutRgb));
}

void ShaftAlignment::MeasureAgainButtonOnClick() {
  positions_.clear();
  if (sweep_) sweep_->Clear();
  firstSet_ = false;
  if (steady_) steady_->Clear();
  SetText(MeasureMessage, "");
  GoTo(kMeasureView);
}

// ---------------------------------------------------------------- live move

void ShaftAlignment::MoveButtonOnClick() {
  // The move needs the constants of both units' fits as well as a result. The live fits are not
  // reset here, so coming back to this view goes on from where the last move left them.
  if (!latest_ || !fitS_ || !fitM_) return;
  movePlane_ = Plane::Vertical;
  GoTo(kMoveView);
}

void ShaftAlignment::MovePlaneButtonOnClick() {
  movePlane_ = movePlane_ == Plane::Horizontal ? Plane::Vertical : Plane::Horizontal;
  // Draws at once with the new plane. FollowMove then takes the plane just left as the other one,
  // at the value its move ended with.
  ShowMove();
}

void ShaftAlignment::MoveDoneButtonOnClick() {
  // Stays set until the next Enter, so later repeats are titled and saved as left. Set before the
  // fresh measurement starts.
  moved_ = true;
  MeasureAgainButtonOnClick();
}

// The live corrections of the plane being moved. What the units see of it is held in the
// live fits, so that the other plane's live values start from where this move left it.
void ShaftAlignment::ShowFootMove(FootMoveTexts& foot, double mm, bool vertical, std::optional<Grade> grade) const {
  const Correction correction = CorrectionOf(mm, vertical);
  SetText(foot.value, Length(mm));
  SetText(foot.words, correction.words);
  SetText(foot.arrow, correction.arrow);
  const Color colour = grade ? GradeColor(*grade) : Color::FromRgb(kInkRgb);
  for (const Ref<Text>& text : {foot.value, foot.arrow})
    if (text) text->SetColor(colour);
}

// The live corrections of the plane being moved. What the units see of it is held in the
// live fits, so that the other plane's live values start from where this move left it.
std::optional<alignment::PlaneResult> ShaftAlignment::FollowMove() {
  const auto latest = steady_ ? steady_->Latest() : std::nullopt;
  if (!latest || !liveS_ || !liveM_ || !Setup) return std::nullopt;
  const bool vertical = movePlane_ == Plane::Vertical;
  // followed_ holds vertical at 0 and horizontal at 1, so this looks at the plane not being moved.
  const bool otherKnown = followed_[vertical ? 1 : 0];
  const auto atS = alignment::LivePoint(movePlane_, latest->s, *liveS_, TwoAxis(), otherKnown);
  const auto atM = alignment::LivePoint(movePlane_, latest->m, *liveM_, TwoAxis(), otherKnown);
  bool& followed = followed_[vertical ? 0 : 1];
  // Refreshed at each reading that gets this far. Losing a unit or turning out of the usable range
  // marks the plane as not followed, and on one-axis units the other plane then needs a more exact
  // shaft position until this one is followed again.
  followed = atS && atM && NoReading().empty();
  // Leaves before the live fits are written, so they keep the last values that were really seen.
  if (!followed) return std::nullopt;
  (vertical ? liveS_->vertical : liveS_->horizontal) = *atS;
  (vertical ? liveM_->vertical : liveM_->horizontal) = *atM;
  // The M unit sees the line with opposite sign, so its value is turned round: a reading of −0.10
  // mm means the movable axis stands at +0.10 mm there.
  return alignment::SolvePlane({*atS, -*atM}, Dims(), Setup->FixedMachine(), Setup->Targets(movePlane_));
}

void ShaftAlignment::ShowMove() {
  const bool vertical = movePlane_ == Plane::Vertical;
  SetText(MovePlaneText, vertical ? "Vertical: shim the feet" : "Horizontal, seen from S: move the feet sideways");
  SetText(MovePlaneCaption, vertical ? "To horizontal" : "To vertical");
  const auto live = FollowMove();
  if (!live) {
    for (FootMoveTexts* foot : {&MoveFront, &MoveRear}) ShowFootMove(*foot, std::nan(""), vertical, std::nullopt);
    const std::string noReading = NoReading();
    const bool otherKnown = followed_[vertical ? 1 : 0];
    SetText(MoveHint, !noReading.empty() ? noReading
                      : !otherKnown      ? (vertical ? "Turn the shafts to 12 or 6 o'clock: the sideways moves were "
                                                       "not followed to their end."
                                                     : "Turn the shafts to 3 or 9 o'clock: the shims were not "
                                                       "followed to their end.")
                      : vertical         ? "Turn the shafts to 12 or 6 o'clock to follow the shims."
                                         : "Turn the shafts to 3 or 9 o'clock to follow the moves.");
    return;
  }
  // The feet take the colour of the plane's grade as it stands now, as on the result card.
  std::optional<Grade> grade;
  if (const auto row = Row())
    grade = std::max(AlignmentFile::GradedOffset(live->OffsetFromTarget(), Inch(), *row).grade,
                     AlignmentFile::GradedAngle(live->AngleFromTarget(), Inch(), *row).grade);
  ShowFootMove(MoveFront, live->frontCorrection, vertical, grade);
  ShowFootMove(MoveRear, live->rearCorrection, vertical, grade);
  SetText(MoveHint, vertical ? "Shim until both values read zero, then measure again."
                             : "Move the machine until both values read zero.");
}

// ---------------------------------------------------------------- saving

void ShaftAlignment::SaveButtonOnClick() { OpenNameKeyboard(ProposedName()); }

// What the result is saved as by default: the machine it is for and which results it holds,
// so the as-found and the as-left file of one machine are told apart.
std::string ShaftAlignment::ProposedName() const {
  std::string machine = CurrentMachine::Read(engine().services().Get<SettingsStore>()).name;
  if (machine.empty()) machine = "Alignment";
  return machine + (!repeat_ ? " as found" : moved_ ? " as left" : " repeat");
}

void ShaftAlignment::OpenNameKeyboard(const std::string& text) {
  NativeKeyboardController* k = keyboard.get();
  if (!k || !latest_) return;
  editing_ = Editing::FileName;
  k->DefaultText = text;
  k->SetEnabled(true);
}

Routine ShaftAlignment::AskNameAgain(std::string typed) {
  co_await NextFrame{};  // the keyboard ends its session after the answer
  OpenNameKeyboard(typed);
}

void ShaftAlignment::Save(const std::string& typed) {
  if (!latest_ || !Setup) return;
  if (const std::optional<std::string> problem = SavePath::NameProblem(typed)) {
    ShowNameRefused(engine(), *problem);
    StartRoutine(AskNameAgain(typed));
    return;
  }
  ShowNameRefused(engine(), "");
  SetText(ResultMessage, "Saving\u2026");
  SaveHandler::SaveWithScreenshot(
      engine(), typed,
      [c = FileContent()](const std::string& name) mutable {
        c.fileName = AlignmentFile::TextFileName(name);
        return std::vector<SaveFile>{{".txt", AlignmentFile::Text(c)}};
      },
      [self = Ref<ShaftAlignment>(this)](const SaveResult& result) {
        ShaftAlignment* state = self.get();
        if (!state) return;
        SetText(state->ResultMessage, result.Message());
        if (result.ok()) state->unsaved_ = false;
        ShowSaveResult(state->engine(), result);
      });
}

AlignmentFileContent ShaftAlignment::FileContent() const {
  AlignmentFileContent c;
  c.stamp = JobStamp(engine(), Settings, LocalNow(engine()));
  c.inch = Inch();
  c.dimensions = Dims();
  c.rpm = Setup->Get(Value::Speed);
  c.couplingDiameter = Setup->Get(Value::CouplingDiameter);
  c.fixed = Setup->FixedMachine();
  c.verticalTargets = Setup->Targets(Plane::Vertical);
  c.horizontalTargets = Setup->Targets(Plane::Horizontal);
  c.row = Row();
  c.twoAxis = TwoAxis();
  c.asFound = *asFound_;
  if (repeat_) c.asLeft = latest_;
  c.asLeftIsRepeat = !moved_;
  return c;
}

// ---------------------------------------------------------------- helpers

bool ShaftAlignment::TwoAxis() const {
  // Decided by the sampler's type, not by a setting. Without a sampler the cast gives null and the
  // answer is one-axis.
  return dynamic_cast<const TwoAxisTdDataSampler*>(sensorDataSampler.get()) != nullptr;
}

bool ShaftAlignment::HasTargets() const {
  if (!Setup) return false;
  // Compares with exactly zero, the value a target reads as when it was never set; one foot in one
  // plane is enough.
  for (const Plane plane : {Plane::Vertical, Plane::Horizontal})
    if (const auto t = Setup->Targets(plane); t.front != 0 || t.rear != 0) return true;
  return false;
}

bool ShaftAlignment::Inch() const { return Settings && Settings->unitSettings() == SettingsModel::UnitSettings::inch; }

alignment::Dimensions ShaftAlignment::Dims() const {
  // NaN instead of zero marks the distances as missing, so they show as dashes and not as a
  // machine of no length.
  if (!UserInput) return {std::nan(""), std::nan(""), std::nan(""), std::nan("")};
  return {UserInput->S2M(), UserInput->C2M(), UserInput->M2F(), UserInput->F2F()};
}

std::string ShaftAlignment::Length(double mm) const { return AlignmentFile::Length(mm, Inch()); }

std::string ShaftAlignment::Distance(double mm) const { return AlignmentFile::Distance(mm, Inch()); }

std::string ShaftAlignment::Small(double mm) const {
  return Inch() ? FormatNumber(mm / UnitConverter::kMillimetresPerInch * 1000, "0.00") + " mils"
                : FormatNumber(mm * 1000, "0.0") + " µm";
}

std::string ShaftAlignment::Slope(double perMm) const { return AlignmentFile::Slope(perMm, Inch()); }

std::optional<alignment::ToleranceRow> ShaftAlignment::Row() const {
  return Setup ? alignment::RowForSpeed(Setup->Get(Value::Speed)) : std::nullopt;
}

}  // namespace tx
