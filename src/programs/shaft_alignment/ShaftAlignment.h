#pragma once
// The shaft-alignment program with a pair of TD units, one-axis or two-axis. The set-up
// screen takes the machine's distances (the shared dimensions panel), its speed, the
// coupling's diameter, which machine stays fixed and the thermal-growth targets of the feet
// (vertical and horizontal).
// The measuring screen follows both units' angles, takes a position only while the shafts
// stand still, and shows where the units stand, the positions taken and the arc still
// missing; from three positions over at least 60° it computes the result. Swept instead,
// it takes readings as the shafts turn slowly in one direction and fits all it kept. The result screen
// shows per plane the offset at the coupling and the angle (from the targets' line when
// targets are set), graded against the speed's tolerance row, the corrections at the
// moving machine's feet and the check of the readings (12+6 = 3+9, else the residual). The move screen shows
// those foot values live while the machine is moved, vertical first, then horizontal.
// The first result is kept as found (positions added to its set, back from the result, refine
// it); a result from a fresh set is a repeat (nothing moved, the difference to the first is
// shown) or, after a move, as left. Saving writes a screenshot and a
// result text file with both.
//
// Views, by id: 0 the way in, 1 set-up, 2 measuring, 3 result, 4 move. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/AppState.h"
#include "platform/Object.h"
#include "programs/shaft_alignment/AlignmentCalculation.h"
#include "programs/shaft_alignment/AlignmentFile.h"
#include "programs/shaft_alignment/AlignmentSweep.h"
#include "platform/Routine.h"
#include "lists/AlignmentTolerance.h"
#include "programs/shaft_alignment/SteadyPosition.h"

namespace tx {

class AlignmentSetup;
class Button;
class Image;
class MachineDimensionsPanel;
class NativeKeyboardController;
class Text;
class UserInputDataModel;

class ShaftAlignment : public AppState {
 public:
  static constexpr int kSetupView = 1;
  static constexpr int kMeasureView = 2;
  static constexpr int kResultView = 3;
  static constexpr int kMoveView = 4;
  static constexpr int kDialDots = 72;
  // A dial dot where a reading covers the turn, and one where none does yet.
  static constexpr std::uint32_t kDotCoveredRgb = 0x2A7BDE, kDotMissingRgb = 0xD5DCE3;

  // One plane's texts on the result and move screens.
  struct PlaneTexts {
    Ref<Text> offset, angle, angleUnit, gap, grade, front, frontAction, rear, rearAction;
    Ref<Text> frontCaption, rearCaption;  // whose feet: the moving machine's
  };

  // Asks a question before what cannot be undone (title, message, confirming caption, what to do).
  using Question = std::function<void(const std::string& title, const std::string& message,
                                      const std::string& confirm, std::function<void()> yes)>;
  Question AskFirst;
  Ref<UserInputDataModel> UserInput;
  Ref<AlignmentSetup> Setup;
  Ref<MachineDimensionsPanel> DimensionsPanel;
  Ref<NativeKeyboardController> keyboard;
  // Set-up screen.
  Ref<Text> DimensionsText, SpeedText, CouplingText, FixedText, FrontTargetText, RearTargetText, SetupMessage;
  std::vector<Ref<Text>> UnitLabels;
  Ref<Text> SetupUnitLabel;  // the set-up's distances are in inches, its targets in mils
  // Measuring screen: the dial's dots around the circle, the taken positions' marks and
  // where the units stand.
  std::vector<Ref<Image>> DialDots;
  std::vector<Ref<Image>> TakenMarks;
  Ref<Image> UnitMark;
  float DialRadius = 160;  // canvas units, from the dial's centre to its dots
  Ref<Text> AnglesText, SteadyText, PositionsText, ArcText, MeasureMessage;
  Ref<Button> TakeButton, ResultButton;
  Ref<Text> SweepCaption;  // "Sweep", or "Positions" while sweeping
  // Result screen.
  Ref<Text> ToleranceText, CheckText, QualityText, RepeatText, ResultMessage, ResultTitle;
  PlaneTexts Vertical, Horizontal;
  // Move screen.
  // One foot pair on the move screen: its correction, what to do and an arrow that shows it.
  struct FootMoveTexts {
    Ref<Text> value, words, arrow;
  };
  Ref<Text> MovePlaneText, MoveHint;
  FootMoveTexts MoveFront, MoveRear;
  Ref<Text> MovePlaneCaption, MoveFrontCaption, MoveRearCaption;

  void Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings, tx::SensorDataSampler* sampler,
             int startViewId) override;
  void Exit() override;
  void OnViewFinished(int id) override;

  // --- buttons
  void BackButtonOnClick();
  void DimensionsButtonOnClick();
  void EditButtonOnClick(int value);  // an AlignmentSetup::Value
  void FixedButtonOnClick();
  void MeasureButtonOnClick();
  void TakeButtonOnClick();
  // Switches between taking positions at rest and sweeping; either starts from no readings.
  void SweepButtonOnClick();
  void ClearButtonOnClick();
  void ResultButtonOnClick();
  void MeasureAgainButtonOnClick();
  void MoveButtonOnClick();
  void MovePlaneButtonOnClick();
  void MoveDoneButtonOnClick();
  void SaveButtonOnClick();
  // Leaving drops the results: one not saved yet is asked about first, then `leave` runs.
  void Leave(const std::function<void()>& leave);

  // --- events
  void OnUpdatedValue();
  void OnConnectionChanged();
  void OnKeyboardFinished(const std::optional<std::string>& text);
  void OnSettingsChanged();

  // What the program holds, for tests.
  [[nodiscard]] const std::vector<alignment::Position>& Positions() const { return positions_; }
  [[nodiscard]] const std::optional<alignment::Result>& AsFound() const { return asFound_; }
  [[nodiscard]] const std::optional<alignment::Result>& Latest() const { return latest_; }
  [[nodiscard]] bool Sweeping() const { return sweeping_; }
  [[nodiscard]] const std::optional<alignment::AlignmentSweep>& Sweep() const { return sweep_; }

 protected:
  void OnDestroy() override;

 private:
  enum class Editing { None, Value, FileName };
  // The readings a result comes from: each unit's own, taken positions or a sweep's.
  struct Readings {
    std::vector<alignment::UnitReading> s, m;
    bool swept = false;
    alignment::SweepTrack::LeftOut leftOut;  // of the S unit, a sweep's
  };
  [[nodiscard]] bool TwoAxis() const;
  [[nodiscard]] bool Inch() const;
  [[nodiscard]] bool HasTargets() const;
  [[nodiscard]] alignment::Dimensions Dims() const;
  [[nodiscard]] std::string Length(double mm) const;       // signed, in the unit
  [[nodiscard]] std::string Distance(double mm) const;     // unsigned, a machine distance
  // The keyboard's line over a set-up value being typed: the value's name, its unit, the
  // range it takes and what it is now.
  [[nodiscard]] std::string EditPrompt(int value) const;  // an AlignmentSetup::Value
  [[nodiscard]] std::string Small(double mm) const;        // a residual: µm or mils
  [[nodiscard]] std::string Slope(double perMm) const;     // mm/100 mm or mils/10"
  [[nodiscard]] std::optional<alignment::ToleranceRow> Row() const;
  void ShowSetup();
  void ShowWhoseFeet();  // captions and distances name the machine that moves
  void ShowMeasuring();
  void ShowSweeping();
  void AddToSweep(double now, const alignment::Position& reading);
  [[nodiscard]] Readings Measured() const;  // the positions or the sweep in progress
  void ShowResult();
  void ShowPlane(const alignment::PlaneResult& plane, bool vertical, PlaneTexts& texts) const;
  void ShowCheck(const std::optional<alignment::ReadingsCheck>& check);
  void ShowMove();
  // What a correction at a foot asks for, in words and as an arrow.
  struct Correction {
    const char* words;
    const char* arrow;
  };
  [[nodiscard]] Correction CorrectionOf(double mm, bool vertical) const;
  // A foot's live correction as the result card rounds it, its words and arrow, in the colour
  // of the plane's grade (ink without one); "-----" and nothing else for NaN.
  void ShowFootMove(FootMoveTexts& foot, double mm, bool vertical, std::optional<alignment::Grade> grade) const;
  void GoTo(int view);
  void PlaceOnDial(Image& mark, double degrees) const;
  [[nodiscard]] bool NearTaken(double degrees) const;  // within 10° of a taken position
  [[nodiscard]] std::optional<alignment::Result> Solve(const Readings& readings) const;
  [[nodiscard]] std::optional<alignment::PlaneResult> FollowMove();
  [[nodiscard]] std::optional<alignment::Position> Reading() const;
  [[nodiscard]] std::string NoReading() const;  // why a unit has no reading now; empty when both read
  void Save(const std::string& typed);
  void OpenNameKeyboard(const std::string& text);
  [[nodiscard]] std::string ProposedName() const;
  Routine AskNameAgain(std::string typed);
  // The result file's content as it stands now, all but its name.
  [[nodiscard]] AlignmentFileContent FileContent() const;
  void Unsubscribe();

  std::optional<alignment::SteadyPosition> steady_;
  std::vector<alignment::Position> positions_;
  std::optional<alignment::Result> asFound_;
  Readings asFoundReadings_;  // to redo it with the set-up in force
  Readings latestReadings_;
  std::optional<alignment::AlignmentSweep> sweep_;
  bool sweeping_ = false;  // measuring by sweep rather than by positions at rest
  std::uint64_t spotRepliesSeen_[2] = {0, 0};  // of the S and M units, for the sweep's new readings
  std::optional<alignment::Result> latest_;
  std::optional<alignment::UnitFit> fitS_, fitM_;
  // Each unit's fit with both planes where the live move last saw them: a one-axis unit reads
  // both at once, so the plane not being moved is held where its own move left it.
  std::optional<alignment::UnitFit> liveS_, liveM_;
  // Per plane (vertical, horizontal): its live value was seen when it was last shown; not
  // when it may have been moved while the units could not follow it.
  bool followed_[2] = {true, true};
  bool moved_ = false;           // the machine was moved since the first result
  bool repeat_ = false;          // the latest result is a second one
  bool unsaved_ = false;         // the latest result was not saved
  bool firstSet_ = false;        // the positions are those of the as-found result (and more)
  alignment::Plane movePlane_ = alignment::Plane::Vertical;
  Editing editing_ = Editing::None;
  int editingValue_ = 0;
  int nextView_ = -1;
  int view_ = 0;
  Ref<tx::SensorDataSampler> subscribed_;
  Ref<SettingsModel> subscribedSettings_;
};

}  // namespace tx
