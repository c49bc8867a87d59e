#pragma once
// The max/min display: an application state for one or two pen sensors. It shows each pen's
// live displacement; on Start the pens record their own minimum and maximum over the
// sampling time of the settings, then each pen's delta (|max − min|), maximum and minimum
// are shown and can be added to the max/min list. With two pens shown, the selector on the
// second pen's box shows it alone, as P2 − P1 or as P1 + P2; results stay per pen.
//
// Views as every program with a list (see ListViews.h). A recording stops the live values
// (dashes, spinner) until the pens' result arrives; live values resume a second later. Main
// thread only.
#include <string>

#include "frame/AppState.h"
#include "programs/max_min/MaxMinList.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace tx {

class BluetoothConnection;
class DisplaySelection;
class PenDataSampler;
class PenSensor;
class SceneObject;
class Text;
class ZelmoAbGuidableButton;
class ZelmoSensorValue;
class ZelmoSensorValuesBox;

class MaxMinDisplay : public AppState {
 public:
  Ref<ZelmoAbGuidableButton> StartButton;
  Ref<ZelmoAbGuidableButton> SaveToListButton;
  Ref<MaxMinList> list;
  Ref<SceneObject> WaitSpinner;
  Ref<ZelmoSensorValuesBox> P1Values, P2Values;
  Ref<ZelmoSensorValue> P1LiveValue, P1DeltaValue, P1MaxValue, P1MinValue;
  Ref<ZelmoSensorValue> P2LiveValue, P2DeltaValue, P2MaxValue, P2MinValue;
  Ref<Text> UnitLabel, ListUnitLabel;
  // The P|P / P-P / P+P selector on the second pen's box; may be absent.
  Ref<SceneObject> displaySelection;
  // Whose selection tells whether a second pen belongs on screen.
  Ref<BluetoothConnection> btConnection;
  std::string _formatstring = "+0.000;-0.000";
  std::string _mmformatstring = "+0.000;-0.000";
  std::string _inchformatstring = "+0.00;-0.00";
  std::string shortformatstring = "0.000";
  std::string shortmmformatstring = "0.000";
  std::string shortinchformatstring = "0.00";
  bool listbuttonclicked = false;
  bool saved = true;

  void Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings, tx::SensorDataSampler* sampler,
             int startViewId) override;
  void Exit() override;
  void OnViewFinished(int id) override;

  void StartMinMaxButtonOnClick();
  // Adds the last result to the list.
  void OnMeasureButtonClicked();
  // Opens the list from the display, and goes back from the list.
  void OnListButtonClicked();
  // Listeners of the sampler's value and min/max events and of the settings.
  void OnUpdatedValue();
  void OnUpdatedMinMax();
  void onChangedSettings();

 protected:
  void OnDestroy() override;

 private:
  void setButtonStatus();
  void addMeasurementToList();
  Routine StartSampling(double delay);
  void Unsubscribe();

  [[nodiscard]] PenDataSampler* Pens() const;
  [[nodiscard]] PenSensor* Pen(int k) const;
  // The pen's d while it answers; NaN once it is silent.
  [[nodiscard]] double LiveD(const PenSensor* pen) const;
  [[nodiscard]] DisplaySelection* Selector() const;
  [[nodiscard]] bool ViewEnabled() const;
  [[nodiscard]] std::string Length(double millimetres, const std::string& format) const;
  void ShowLive(int k, ZelmoSensorValuesBox* box, ZelmoSensorValue* live);
  void ShowResult(const Ref<ZelmoSensorValue>& value, double millimetres, const std::string& format) const;

  Ref<tx::SensorDataSampler> subscribedSampler_;
  Ref<SettingsModel> subscribedSettings_;
  RoutineId restart_;
};

}  // namespace tx
