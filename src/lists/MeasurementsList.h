#pragma once
// The on-screen list of the sensor display programs: each entry is one stored reading of one
// or two sensors, drawn as a table row (a regular row for level and pen sensors, a TD row
// for laser units) and saved as two text files, "<name>-list.txt" and "<name>.txt", which
// are then copied to the public folder.
//
// Rows, formats and titles follow the data sampler that is active when the list is drawn or
// saved, not the one that was active when an entry was stored. Main thread only.
#include <string>
#include <vector>

#include "lists/ListBase.h"
#include "link/SensorTypes.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/WallClock.h"
#include "sensors/SensorDataSampler.h"

namespace tx {

class DisplaySelection;
class SceneObject;
class SettingsModel;
class StateController;
class Text;
struct MeasurementsListFileData;

class MeasurementsList : public ListBase {
 public:
  // One stored point: when, "REL" (zeroed) or "ABS", and the readings of each sensor.
  struct Measurement {
    DateTime Time;
    std::string Type;
    std::vector<SensorDataSampler::SensorValues> SampledSensors;
  };

  // Builds a fresh row under the given parent.
  using RowTemplate = Prefab;

  MeasurementsList() { DefaultFilename = "SensorDisplay"; }

  Ref<StateController> _stateController;
  SettingsModel* Settings = nullptr;
  std::string formatstring = "+0.00;-0.00";
  std::string angleformatstring = "+0.0;-0.0";
  std::string mmformatstring = "+0.00;-0.00";
  std::string inchformatstring = "+0.0;-0.0";
  std::string mmTwoAxisformatstring = "+0.000;-0.000";
  std::string inchTwoAxisformatstring = "+0.00;-0.00";
  std::string mmPenFormatstring = "+0.000;-0.000";
  std::string inchPenFormatstring = "+0.00;-0.00";
  // The P|P / P-P / P+P selector of the display; absent unless two pens are shown.
  Ref<SceneObject> displaySelection;
  // A regular row: six labels (number, time, type, sensor 1, sensor 2, combined) and a delete button.
  RowTemplate MeasurementRowTemplate;
  // A TD row: two labels (number, type), seven rich labels (time, S1 Y, X, R, S2 Y, X, R), a delete button.
  RowTemplate MeasurementRowTDTemplate;
  Ref<SceneObject> scrollviewContent;
  Ref<Text> Sensor1Name, Sensor2Name, PPHeader;
  Ref<SceneObject> ValueTypeRegular, ValueTypeTD;
  Ref<Text> Sensor1TDName, Sensor2TDName;
  Ref<Text> Sensor1X, Sensor1Y, Sensor1NameAngle, Sensor2X, Sensor2Y, Sensor2NameAngle;
  std::vector<Measurement> measurementsList;

  void AddMeasurementToList(Measurement measurement);
  // Empties the list without redrawing.
  void ResetMeasurementList();
  void DeleteAll() override;
  void deleteRow(int rowNumber) override;
  // At least one entry holds two or more sensors.
  [[nodiscard]] bool TwoSensors() const;
  // Sensor 1 of the entry is one of the two TD models ("S7", "S8").
  [[nodiscard]] static bool isMeasurementTD7OrTD8(const Measurement& measurement);
  // "Pen", "TD", "Level", or "----" without an active sampler.
  [[nodiscard]] std::string GetSensorType() const;
  virtual void RedrawList();
  void DestroyScrollViewChildren();

  Routine SaveListFile(std::string fileName) override;
  Routine SaveTxtFile(std::string fileName) override;

  // The kind of the active data sampler.
  [[nodiscard]] SensorKind ActiveSamplerKind() const;
  // The length format for the kind and the unit setting.
  [[nodiscard]] const std::string& FormatFor(SensorKind kind) const;
  // The combined column is on: a selector exists and shows P-P or P+P.
  [[nodiscard]] bool CombinedColumnOn() const;

 private:
  [[nodiscard]] SensorDataSampler* ActiveSampler() const;
  [[nodiscard]] DisplaySelection* Selector() const;
  [[nodiscard]] MeasurementsListFileData FileData(SensorKind kind) const;
  [[nodiscard]] std::string LengthText(float value) const;
  [[nodiscard]] std::string CombinedText(float p1, float p2) const;
  void ShowTitles(bool td);
  void AddRow(const Measurement& measurement, int n, bool td, bool twoAxis);
  void FillRegularRow(SceneObject& row, const Measurement& measurement, int n);
  void FillTdRow(SceneObject& row, const Measurement& measurement, int n, bool twoAxis);
};

}  // namespace tx
