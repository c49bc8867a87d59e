#pragma once
// The basic sensor display: an application state that shows the live readings of the
// connected sensors in one value box each, lets the user zero and half them and takes
// averaged readings into the measurements list. SensorDisplay builds on it with formats per
// sensor kind and unit, unit captions, angle rows and the two-pen selector rules.
//
// Views, by id: 0 the way into the live display, 1 the live display, 2 the way to the list,
// 3 the list. While the settings drawer is open the sampler's measure loop is stopped. A
// measurement counts the sampler's updated-value events after the measure button; when
// they exceed sensors × requiredSamples, the average of the last requiredSamples readings
// goes into the list. Both displays follow the zero and half flags of AppState: their
// buttons show what the sensors are, and a zeroed measurement is stored as "REL".
//
// Each box belongs to the device it was built for, whatever order the sampler reports its
// sensors in after losses and reconnects; a box whose device is gone shows "-----" (the
// status strip says how its link stands) and takes the first device that comes back unclaimed. Measurements
// list the devices in the order of the boxes. A measurement ends with a message instead
// when a sensor of it drops out or it is not done within kMeasureSeconds. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "frame/AppState.h"
#include "frame/SettingsModel.h"
#include "lists/MeasurementsList.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "sensors/SensorDataSampler.h"

namespace tx {

class Button;
class SceneObject;
class Text;
class ZelmoSensorValue;
class ZelmoSensorValuesBox;

class SensorDisplayBase : public AppState {
 public:
  SensorDisplayBase() { UpdateOnlyWhenWoken(); }  // links change with messages; a measurement wakes for its end

  // A value box (ZelmoSensorValuesBox) ready for rows below it.
  Prefab SensorValuesBoxTemplate;
  // One value row (ZelmoSensorValue); the first child of its first child is an angle symbol.
  Prefab SensorValuesTemplate;
  // The P|P / P-P / P+P selector (DisplaySelection).
  Prefab DisplaySelectionTemplate;
  Ref<SceneObject> ValuesPanel;
  Ref<SceneObject> MeasureButton;
  std::vector<Ref<ZelmoSensorValuesBox>> Sensors;
  Ref<MeasurementsList> list;
  Ref<SceneObject> ZeroButton, UnzeroButton;
  Ref<Button> HalfButton;
  Ref<SceneObject> WaitSpinner;
  // The selector built for the second box; null when there is none.
  Ref<SceneObject> displaySelection;
  // Says why a measurement ended without one.
  Ref<Text> MeasureMessage;
  int requiredSamples = 8;
  static constexpr double kMeasureSeconds = 30;
  bool sampling = false;
  int sampleCounter = 0;
  bool listbuttonclicked = false;
  bool twoSensorsConnected = false;
  bool isPenSampler = false;

  void Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings, tx::SensorDataSampler* sampler,
             int startViewId) override;
  void Exit() override;
  void OnViewFinished(int id) override;
  void SetButtonStates() override;
  // Zero, unzero (which also takes the half away) and half, then the buttons follow.
  void zero() override;
  void unzero() override;
  void Half() override;

  void OnMeasureButtonClicked();
  // Opens the list from the live display, and goes back from the list.
  void OnListButtonClicked();
  // Listener of the sampler's OnUpdatedValue.
  void OnUpdatedValue();
  // Listener of the settings' OnChangedSettings.
  virtual void onChangedSettings();

 protected:
  void OnDestroy() override;
  // Redraws the boxes when a link went or came back, and ends a measurement that cannot complete.
  void Update() override;

  // --- what the two displays do differently
  // The length format of the live values.
  [[nodiscard]] virtual const std::string& DisplayFormat() const { return formatstring; }
  [[nodiscard]] virtual std::string BoxCaption(const std::string& sensorName) const;
  // Titles the list's sensor columns for entry i of count.
  virtual void NameListColumn(std::size_t i, std::size_t count, const std::string& sensorName);
  virtual void SetUpValueRow(ZelmoSensorValue& row, const Sensor::SensorValue& value);
  // Whether box k (0-based) gets the selector, and whether it shows the selector's value.
  [[nodiscard]] virtual bool UsesSelector(std::size_t k) const;
  // A length in mm as shown, and any reading of a row as shown.
  [[nodiscard]] virtual std::string LengthText(double millimetres) const;
  [[nodiscard]] virtual std::string ValueText(const Sensor::SensorValue& value) const;
  // The unit beside a row's reading: degrees for an angle, the length unit (per metre for
  // an inclination) otherwise.
  [[nodiscard]] std::string UnitText(const Sensor::SensorValue& value) const;
  // What the measure button hides while a measurement is collected.
  virtual void ShowMeasureControls(bool shown);
  // The combined column's title when the list is opened.
  [[nodiscard]] virtual std::string ListHeader() const;
  virtual void FinishEnter() { SetButtonStates(); }
  virtual void FinishExit() {}

  [[nodiscard]] SettingsModel::UnitSettings Unit() const;
  // The angle symbol of a value row: the first child of the row's first child.
  [[nodiscard]] static SceneObject* AngleSymbol(ZelmoSensorValue& row);
  [[nodiscard]] DisplaySelection* Selector() const;

 private:
  // The device a box belongs to, and the labels and units of its values.
  struct BoxDevice {
    std::string name;
    std::vector<Sensor::SensorValue> shape;
  };

  void BuildBoxes();
  // One entry per box, for its device: the sampler's entry of that device, or "-----"
  // with missing values. A device no box has yet goes to the first box whose device is gone.
  std::vector<tx::SensorDataSampler::SensorValues> EntriesByBox(std::vector<tx::SensorDataSampler::SensorValues> entries);
  // Shows the values of the boxes; the number of boxes, or nothing when nothing is shown.
  std::optional<std::size_t> DrawValues();
  static constexpr float kSilentAlpha = 0.35f;
  void ShowSilence(ZelmoSensorValuesBox& box, const std::string& device, bool silent);
  [[nodiscard]] const Sensor* SlotOf(const std::string& device) const;
  // The device is connected to a slot of the sampler.
  [[nodiscard]] bool Linked(const std::string& device) const;
  void EndMeasurement(const std::string& why);
  // While sampling: true, with the reason shown, when a unit is silent.
  bool WaitForSilentUnit();
  void addMeasurementToList();
  void Subscribe();
  void Unsubscribe();

  std::vector<BoxDevice> boxDevices_;
  std::vector<bool> linked_;  // of each box's device, when last drawn
  double measureStartedAt_ = 0;

  Ref<tx::SensorDataSampler> subscribedSampler_;
  Ref<SettingsModel> subscribedSettings_;
};

}  // namespace tx
