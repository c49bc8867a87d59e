#pragma once
// The list of the sensor log: it asks for the log's name before the first point, writes the
// log file's header at once and then appends one line per logged point, each on disk before
// the point is shown, so that a log cut off by a crash or a flat battery keeps every point
// the user saw. On screen it shows the newest points, newest first, and keeps only those:
// a log of a whole day costs no more memory than one of a minute. Confirming the log (or
// leaving the program with a log open) copies the file to the public folder.
//
// Main thread only.
#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "lists/ListBase.h"
#include "platform/Engine.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace tx {

class SceneObject;
class SettingsModel;
class StateController;
class Text;

class SensorLogMeasurementsList : public ListBase {
 public:
  struct SensorLogMeasurement {
    std::chrono::milliseconds ElapsedTime{0};
    std::string NewLine;  // the file line, line feed included
    // SY, SX, SR, MY, MX, MR for two-axis units; SY, SR, MY, MR otherwise.
    std::vector<std::string> SampledSensorValues;
  };

  SensorLogMeasurementsList() { DefaultFilename = "SensorLog"; }

  Ref<StateController> _stateController;
  SettingsModel* Settings = nullptr;
  // The X column titles of sensor 1 and sensor 2, shown for two-axis units only.
  Ref<SceneObject> SX, MX;
  std::size_t listMaxDrawSize = 20;
  // Sensor titles ("S7 30001"); the last five characters of sensor 1's are its serial.
  Ref<Text> Sensor1NameRich, Sensor2NameRich;
  // A row: seven labels (time, SY, SX, SR, MY, MX, MR).
  Prefab LogRowTemplate;
  Ref<SceneObject> scrollviewContent;
  // Raised when the name dialogue ends: true with a log started, false when cancelled.
  Event<bool> OnSavedTextFile;
  // Raised with what the user is told when the header or a line could not be written.
  Event<const std::string&> OnLogWriteFailed;
  // The newest points, oldest first; at most listMaxDrawSize.
  std::deque<SensorLogMeasurement> measurementsList;
  // Points logged since the log was started, all of them, also those no longer kept.
  std::size_t pointCount = 0;
  bool isTwoAxis = false;
  // The open log file; empty until a log is started.
  std::string listPath;

  void saveTextFile(std::optional<std::string> fileName) override;
  // Keeps the point for the screen and appends its line to the file.
  void AddMeasurementToList(SensorLogMeasurement point);
  // Appends the line as it stands; false when it could not (no log, file gone, write failed).
  bool WriteLogToFiles(const std::string& newLine);
  void CopySensorLogFileToPublicStorage();
  // The on-screen entries; the file keeps every line.
  void DeleteAll() override;
  void deleteRow(int rowNumber) override;
  void RedrawList();

  Routine SaveListFile(std::string fileName) override;
  Routine SaveTxtFile(std::string fileName) override;

 protected:
  void StartSave(const std::string& name) override;

 private:
  [[nodiscard]] bool SamplerIsTwoAxis() const;
  void WriteHeader(const std::string& fileName);
  void AddRow(const SensorLogMeasurement& point, std::size_t n);
};

}  // namespace tx
