#pragma once
// The guided pen programs that measure a shaft point by point: the user picks a point on
// the overview, the camera flies there and the 3-D pen shows where the pen goes; the live
// reading sits beside it. Start records the pen's minimum and maximum over the settings'
// sampling time (a countdown runs, the guide drawer slides in); the point's result is
// |max − min|, which the user confirms into the point's box. Results can be cleared, and
// saved as a screenshot with a result text file of the same name.
//
// Views (ids by position): 0 the way in, 1 the flight to the overview (flown backwards on
// the way out), 2 the overview, then per point k the flight 2k + 3 and the measuring view
// 2k + 4, and last the way out. A subclass gives its points and names.
//
// A recording ends with the pen's result; if the pen's link drops meanwhile it ends at
// once without a value, says so, and Start records again once the pen is back.
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "frame/AppState.h"
#include "frame/SettingsModel.h"
#include "frame/widgets/PenController.h"
#include "lists/SavePath.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/WallClock.h"
#include "platform/tween/Tween.h"
#include "programs/shaft_max_min/ShaftMaxMinFile.h"

namespace tx {

class NativeKeyboardController;
class PenDataSampler;
class ShaftRotationController;
class SplineTransition;
class Text;
class ZelmoAbColorErrorBox;
class ZelmoAbGuidableButton;
class ZelmoAbPopup;
struct Picture;

class ShaftMaxMin : public AppState {
 public:
  // One measure point: where the pen goes and where the live box sits (local position of
  // its rectangle).
  struct MeasurePoint {
    PenController::PenPositions pen;
    Vector2 liveBoxPosition;
  };

  static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  static constexpr int kShortestSamplingTime = 1;  // seconds, for the in-place setting
  static constexpr int kLongestSamplingTime = 99;

  Ref<ZelmoAbColorErrorBox> LiveValueText;
  std::vector<Ref<ZelmoAbColorErrorBox>> ResultValueTexts;  // one per point; ValueName names it
  Ref<ZelmoAbGuidableButton> StartButton, ConfirmButton, ExitButton, ExitMeasurementButton, SaveButton,
      RemeasureMeasurementButton;
  Ref<SceneObject> RemeasureButton;  // opens the clear-all question
  Ref<SceneObject> GuideDrawer;
  Ref<PenController> Pen;
  std::array<double, 6> ResultValues{};  // mm
  Ref<Text> SecondsLeft;
  Ref<SceneObject> CountDownSpinner;
  Ref<NativeKeyboardController> keyboard;
  Ref<SceneObject> SaveInfoPanel;
  Ref<Text> UnitLabel;
  Ref<Text> PointUnitLabel;  // the measuring screen's copy of UnitLabel
  std::vector<Ref<Text>> ResultUnitTexts;  // the unit beside each point's result
  std::string MethodName;  // written into the text file
  std::string _formatstring = "+0.000;-0.000";
  std::string _mmformatstring = "+0.000;-0.000";
  std::string _inchformatstring = "+0.0;-0.0";
  std::string shortformatstring = "0.000";
  std::string shortmmformatstring = "0.000";
  std::string shortinchformatstring = "0.0";
  Ref<ShaftRotationController> activeShaft;
  int nextViewId = 0;
  std::string saveFileName;
  bool measuredAny = false;
  bool measurementDone = false;
  bool saved = true;
  int currentPoint = 0;
  bool showingGuideDrawer = false;
  Vector3 guideDrawerPositionHolder;
  float guideDrawerAnimationTime = 0.5f;
  double tempMinMax = kNaN;
  DateTime savetime;
  Ref<ZelmoAbPopup> ReMeasurePopup;
  bool measuringMinMax = false;
  // Where a recording starts: the sampling time ("3 s") with its controls, hidden while
  // recording; the name of the point being measured; why the last recording gave no result.
  Ref<SceneObject> SamplingTimeControl;
  Ref<Text> SamplingTimeText;
  Ref<Text> PointNameText;
  Ref<Text> StatusText;

  void Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings, tx::SensorDataSampler* sampler,
             int startViewId) override;
  void Exit() override;
  void OnViewFinished(int id) override;

  // --- buttons
  void MeasurePointButtonOnClick(int measurePoint);
  void StartMinMaxButtonOnClick();
  void ConfirmButtonOnClick();
  void ExitMeasurementButtonOnClick();
  void ExitButtonOnClick();
  void ReMeasureButtonOnClick();
  void PopupReMeasureButtonOnClick();
  void PopupCancelReMeasureButtonOnClick();
  void SaveButtonOnClick();
  // The sampling time, changed where the recording starts: a step, or a typed number.
  void SamplingTimeStepOnClick(int seconds);
  void SamplingTimeOnClick();

  // --- events
  void OnUpdatedValue();
  void OnUpdatedMinMax();
  void OnSettingsChanged();
  void save(const std::optional<std::string>& fileName);

  [[nodiscard]] virtual const std::vector<MeasurePoint>& MeasurePoints() const = 0;
  // The shaft model that turns while the point records; none leaves the one turning before.
  [[nodiscard]] virtual ShaftRotationController* RotatingShaft(int point) const { return nullptr; }
  [[nodiscard]] int ExitViewId() const { return 2 * static_cast<int>(MeasurePoints().size()) + 3; }

 protected:
  void OnDestroy() override;

 private:
  Routine CountDown(int seconds);
  void OpenNameKeyboard(const std::string& text);
  Routine AskNameAgain(std::string typed);
  // The save panel's lines: the name, the save time, the pen, how the save went, the app.
  void FillSaveInfoPanel(const std::string& name, const std::string& outcome);
  // The result file's content as the screen shows it now, all but its name.
  [[nodiscard]] ShaftMaxMinFileData TextFileData() const;
  void onSaved(const SaveResult& result);
  Routine delayedCloseSaveInfoPanel(double delay);

  void setGuiding();
  void showGuide();
  void hideGuide();
  void abortMinMax();
  void hideButtons();
  // The pen's link changed: a recording whose pen is gone ends without a value.
  void OnPenConnectionChanged();
  void LeavePoint(bool keepResult);
  // Shows the point's stored result in the unit now chosen.
  void ShowResult(int point);
  [[nodiscard]] bool ShowsValue(int point) const;
  void setSamplingTime(const std::optional<std::string>& text);
  void Subscribe();
  void Unsubscribe();

  [[nodiscard]] PenDataSampler* PenSampler() const;
  [[nodiscard]] SplineTransition* Flight(int viewId) const;
  [[nodiscard]] SettingsModel::UnitSettings Unit() const;
  [[nodiscard]] bool IsPoint(int point) const;
  void SetSettingsButtonInteractable(bool interactable);

  Ref<tx::SensorDataSampler> subscribedSampler_;
  Ref<SettingsModel> subscribedSettings_;
  RoutineId countDown_;
  TweenHandle guideSlide_;
};

}  // namespace tx
