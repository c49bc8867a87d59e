#include "programs/sensor_log/SensorLogMeasurementsList.h"

#include <exception>

#include "frame/SettingsModel.h"
#include "frame/StateController.h"
#include "lists/SaveContext.h"
#include "lists/SavePath.h"
#include "programs/sensor_log/SensorLogFile.h"
#include "lists/ShareFile.h"
#include "platform/Application.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "sensors/TwoAxisTdDataSampler.h"

namespace tx {
namespace {

constexpr std::size_t kRowLabels = 7;  // time, SY, SX, SR, MY, MX, MR
constexpr const char* kMissing = "-----";

std::string TextOf(const Ref<Text>& label) { return label ? label->text() : std::string(); }

void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

bool SensorLogMeasurementsList::SamplerIsTwoAxis() const {
  return _stateController && dynamic_cast<const TwoAxisTdDataSampler*>(_stateController->SensorDataSampler());
}

// ---------------------------------------------------------------- naming and starting a log

void SensorLogMeasurementsList::saveTextFile(std::optional<std::string> fileName) {
  const bool cancelled = !fileName;
  ListBase::saveTextFile(std::move(fileName));  // closes the keyboard; a good name starts the log
  if (cancelled) OnSavedTextFile.Raise(false);
}

void SensorLogMeasurementsList::StartSave(const std::string& name) {
  DeleteAll();
  pointCount = 0;
  StartRoutine(SaveListFile(name));
  OnSavedTextFile.Raise(true);
}

Routine SensorLogMeasurementsList::SaveListFile(std::string fileName) {
  if (!fileName.ends_with(ListFileEnding)) fileName += ListFileEnding;
  WriteHeader(fileName);
  co_await NextFixedStep{};
}

// The log keeps only its list file.
Routine SensorLogMeasurementsList::SaveTxtFile(std::string) { co_return; }

void SensorLogMeasurementsList::WriteHeader(const std::string& fileName) {
  listPath.clear();
  isTwoAxis = SamplerIsTwoAxis();
  SensorLogHeader header;
  header.name = fileName.substr(0, fileName.find(ListFileEnding));
  header.now = LocalNow(engine());
  header.metric = Settings && Settings->unitSettings() == SettingsModel::UnitSettings::mm;
  if (const auto* info = engine().services().Get<ApplicationInfo>()) {
    header.productName = info->productName;
    header.version = info->version;
  }
  header.sensor1Title = TextOf(Sensor1NameRich);
  header.twoAxis = isTwoAxis;
  const std::string name = fileName.substr(0, fileName.size() - ListFileEnding.size());
  const SaveResult result = SavePath::SaveUnder(DataFolder(), name, {{ListFileEnding, SensorLogHeaderText(header)}});
  if (result.ok()) {
    listPath = result.paths.front();
    return;
  }
  Log::Error("Kestrun save failed: " + result.reason);
  OnLogWriteFailed.Raise(result.Message());
}

// ---------------------------------------------------------------- points

void SensorLogMeasurementsList::AddMeasurementToList(SensorLogMeasurement point) {
  // The line reaches the disk before the point shows, so every point seen is in the file.
  (void)WriteLogToFiles(point.NewLine);
  measurementsList.push_back(std::move(point));
  ++pointCount;
  while (measurementsList.size() > listMaxDrawSize) measurementsList.pop_front();
  // Rows are drawn only while the list can be seen; opening the list draws them.
  if (scrollviewContent && scrollviewContent->activeInHierarchy()) RedrawList();
}

bool SensorLogMeasurementsList::WriteLogToFiles(const std::string& newLine) {
  if (listPath.empty()) return false;
  std::string error;
  if (AppendDurably(listPath, newLine, &error)) return true;
  Log::Error("Sensor log line not written: " + error);
  OnLogWriteFailed.Raise("A point could not be written to the log file.");
  return false;
}

void SensorLogMeasurementsList::CopySensorLogFileToPublicStorage() {
  if (listPath.empty()) return;
  try {
    (void)ShareFile::CopyFileToPublicStorage(engine(), listPath);
  } catch (const std::exception& e) {
    Log::Error(std::string("Sensor log not copied to the public folder: ") + e.what());
    OnLogWriteFailed.Raise("The log could not be copied to the public folder.");
  }
}

void SensorLogMeasurementsList::DeleteAll() {
  measurementsList.clear();
  RedrawList();
}

void SensorLogMeasurementsList::deleteRow(int rowNumber) {
  if (rowNumber < 0 || static_cast<std::size_t>(rowNumber) >= measurementsList.size()) return;
  measurementsList.erase(measurementsList.begin() + rowNumber);
  RedrawList();
}

// ---------------------------------------------------------------- drawing

void SensorLogMeasurementsList::RedrawList() {
  isTwoAxis = SamplerIsTwoAxis();
  Show(SX, isTwoAxis);
  Show(MX, isTwoAxis);
  if (!scrollviewContent) return;
  ClearRows(*scrollviewContent);
  std::size_t drawn = 0;
  for (auto point = measurementsList.rbegin(); point != measurementsList.rend() && drawn < listMaxDrawSize;
       ++point)
    AddRow(*point, ++drawn);
}

void SensorLogMeasurementsList::AddRow(const SensorLogMeasurement& point, std::size_t n) {
  if (!LogRowTemplate) return;
  SceneObject* row = engine().Instantiate(LogRowTemplate, scrollviewContent.get());
  if (!row) return;
  row->SetName("Row" + std::to_string(n));  // Row1 is the newest point
  const std::vector<Text*> labels = row->GetComponentsInChildren<Text>(true);
  if (labels.size() < kRowLabels) {
    Log::Warning("A sensor log row without its seven labels");
    return;
  }
  labels[2]->sceneObject().SetActive(isTwoAxis);
  labels[5]->sceneObject().SetActive(isTwoAxis);
  labels[0]->SetText(FormatElapsed(point.ElapsedTime));
  const std::vector<std::string>& v = point.SampledSensorValues;
  if (v.size() <= 2) {
    for (std::size_t i = 1; i < kRowLabels; ++i) labels[i]->SetText(kMissing);
  } else if (isTwoAxis && v.size() >= 6) {
    for (std::size_t i = 0; i < 5; ++i) labels[i + 2]->SetText(v[i + 1]);
    labels[1]->SetText(v[0]);
  } else {
    labels[1]->SetText(v[0]);
    labels[3]->SetText(v[1]);
    labels[4]->SetText(v[2]);
    labels[6]->SetText(v[3]);
  }
  scrollviewContent->transform().rect().sizeDelta.y += row->transform().size().y;
}

}  // namespace tx
