#pragma once
// The soft-foot program: the four feet of the movable machine are checked one after the
// other. At each foot the user starts a measurement, loosens and re-tightens the foot while
// the program follows the sensor (a pen at the foot, or a pair of one-axis TD units across
// the coupling), and confirms; the foot's result is the largest deviation from the reading
// at the start. The results view shows the four results coloured by tolerance, lets single
// feet or all be measured again, and saves a screenshot with a result text file.
//
// Views, by id: 0 the way in; 1, 3, 5, 7 the way to feet 0-3 and 2, 4, 6, 8 their
// measuring screens; 9 the results; 10 the way out of the results, 11-14 the way back to
// feet 0-3 from there; 15 the way out of the program. The feet are measured in the order
// FM1A, FM2A, FM2B, FM1B (foot numbers 0-3). Main thread only.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "frame/AppState.h"
#include "frame/SettingsModel.h"
#include "lists/ResultLimits.h"
#include "lists/SavePath.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/WallClock.h"
#include "platform/tween/Tween.h"
#include "programs/soft_foot/SoftfootFile.h"

namespace tx {

class NativeKeyboardController;
class PenController;
class ResultsDataModel;
class SceneObject;
class SoftfootCalculator;
class MachineDimensionsPanel;
class Text;
class UserInputDataModel;
class ZelmoAbColorErrorBox;
class ZelmoAbGuidableButton;
class ZelmoAbPopup;
struct Picture;

class Softfoot : public AppState {
 public:
  static constexpr int kFeet = 4;
  static constexpr int kResultsView = 9;
  static constexpr int kWayOutOfResultsView = 10;
  static constexpr int kLeaveView = 15;
  // The usual soft-foot limit, 0.06 mm (2.4 mils).
  static constexpr double kTolerance = limits::kSoftFootMm;

  // The names of the feet by foot number, as the screens and the text file call them.
  static constexpr std::array<const char*, kFeet> kFootNames = {"FM1A", "FM2A", "FM2B", "FM1B"};

  Softfoot();
  ~Softfoot() override;

  Ref<ResultsDataModel> Results;
  Ref<UserInputDataModel> UserInput;
  Ref<ZelmoAbColorErrorBox> LiveValueText;
  Ref<ZelmoAbColorErrorBox> RawValueText;
  // The result per foot: its box, whose value label is the foot's text.
  std::array<Ref<ZelmoAbColorErrorBox>, kFeet> FootValueBoxes;
  std::array<Ref<Text>, kFeet> FootValueTexts;
  Ref<SceneObject> GuideDrawer;
  Ref<ZelmoAbGuidableButton> ExitButton;
  Ref<ZelmoAbGuidableButton> SaveButton;
  Ref<SceneObject> RemeasureButton;
  Ref<PenController> Pen;
  Ref<SceneObject> TdUnits;  // the pair of TD units on the shafts, shown instead of the pen
  Ref<NativeKeyboardController> keyboard;
  Ref<SceneObject> SaveInfoPanel;
  Ref<Text> UnitLabel;
  Ref<Text> ResultsUnitLabel;  // the same caption on the results screen
  Ref<Text> LimitText;         // the results' legend: the limit in the unit shown
  // The caption of the measuring screen, naming the foot.
  Ref<Text> FootTitle;
  // What to do at the foot, for a pen or for TD units.
  Ref<Text> HintText;
  Ref<ZelmoAbPopup> ReMeasurePopup;
  // TD units need S2M and F2F: the panel that asks for them opens by itself at entry while
  // one is missing, and its button is shown only with the one-axis TD sampler.
  Ref<MachineDimensionsPanel> DimensionsPanel;
  Ref<SceneObject> DimensionsButton;

  std::string _shortFormatString = "0.00";
  std::string _formatstring = "+0.00;-0.00";
  std::string _mmformatstring = "+0.00;-0.00";
  std::string _inchformatstring = "+0;-0";
  std::string saveFileName = "Softfoot";
  int currentFoot = 0;
  bool showingGuideDrawer = false;
  Vector3 guideDrawerPositionHolder{};
  float guideDrawerAnimationTime = 0.5f;
  bool remeasuring = false;
  DateTime savetime{};

  void Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings, tx::SensorDataSampler* sampler,
             int startViewId) override;
  void Exit() override;
  void OnViewFinished(int id) override;

  // --- buttons
  void MeasureButtonOnClick();
  void ConfirmButtonOnClick();
  void AbortButtonOnClick();
  void ExitButtonOnClick();
  void ReMeasureButtonOnClick(int footNumber);
  void ReMeasureButtonOnClick();
  void PopupReMeasureButtonOnClick();
  void PopupCancelReMeasureButtonOnClick();
  void SaveButtonOnClick();
  void DimensionsButtonOnClick();

  // --- events
  // Listener of the calculator's OnUpdatedSoftFootValue.
  void OnUpdatedValue();
  void OnSettingsChanged();
  // Listener of the keyboard's OnFinished: the file name, none when cancelled.
  void save(const std::optional<std::string>& fileName);

  [[nodiscard]] SoftfootCalculator* calculator() const { return softfootCalculator.get(); }

 protected:
  void OnDestroy() override;

 private:
  [[nodiscard]] SettingsModel::UnitSettings Unit() const;
  [[nodiscard]] double Displayed(float millimetres) const;
  void ShowLiveValue(bool live);
  void ShowFootResults();
  void showGuide();
  void hideGuide();
  void FinishCurrentView();
  void ShowPenAt(int foot);
  void HidePen();
  // The device name of the sampler's first sensor (primary pen, first TD unit); "" without one.
  [[nodiscard]] std::string FirstSensorName() const;
  // The six lines of the save panel: the name, the save time, the sensor, how the save
  // went, the app.
  void FillSaveInfoPanel(const std::string& fileName, const std::string& outcome);
  void OpenNameKeyboard(const std::string& text);
  Routine AskNameAgain(std::string typed);
  // The result file's content as the screen shows it now, all but its name.
  [[nodiscard]] SoftfootFileContent TextFileContent() const;
  void onSaved(const SaveResult& result);
  Routine delayedCloseSaveInfoPanel(double delay);
  void StartMeasureLoop();
  void StopMeasureLoop();
  void Unsubscribe();

  std::unique_ptr<SoftfootCalculator> softfootCalculator;
  Ref<SettingsModel> subscribedSettings_;
  Ref<NativeKeyboardController> subscribedKeyboard_;
  TweenHandle guideSlide_;
};

}  // namespace tx
