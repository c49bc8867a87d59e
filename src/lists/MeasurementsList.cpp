#include "lists/MeasurementsList.h"

#include <stdexcept>

#include "frame/SettingsModel.h"
#include "frame/StateController.h"
#include "frame/widgets/DisplaySelection.h"
#include "format/DateFormat.h"
#include "format/DoubleExtension.h"
#include "lists/MeasurementsListFiles.h"
#include "format/NumberFormat.h"
#include "format/UnitConverter.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "sensors/LevelDataSampler.h"
#include "sensors/OneAxisTdDataSampler.h"
#include "sensors/PenDataSampler.h"
#include "sensors/TwoAxisTdDataSampler.h"

namespace tx {
namespace {

constexpr const char* kRowTime = "HH\\:mm";
constexpr std::size_t kRegularLabels = 6;
constexpr std::size_t kTdPlainLabels = 2;
constexpr std::size_t kTdRichLabels = 7;

bool IsTd(SensorKind kind) { return kind == SensorKind::OneAxisTd || kind == SensorKind::TwoAxisTd; }

template <class T>
void Show(const Ref<T>& target, bool shown) {
  if (!target) return;
  // Decided at compile time because a component is shown or hidden through its scene object, while
  // a SceneObject is switched directly.
  if constexpr (std::is_same_v<T, SceneObject>)
    target->SetActive(shown);
  else
    target->sceneObject().SetActive(shown);
}

std::string TextOf(const Ref<Text>& label) { return label ? label->text() : std::string(); }

// Null when the entry has no such sensor or the sensor no such value, so callers need not know how
// many were sampled.
const Sensor::SensorValue* ValueAt(const MeasurementsList::Measurement& m, std::size_t sensor, std::size_t value) {
  if (sensor >= m.SampledSensors.size()) return nullptr;
  const auto& values = m.SampledSensors[sensor].Values;
  return value < values.size() ? &values[value] : nullptr;
}

float ReadingAt(const MeasurementsList::Measurement& m, std::size_t sensor, std::size_t value) {
  const Sensor::SensorValue* v = ValueAt(m, sensor, value);
  // NaN stands for a missing reading, and the text makers write "-----" for it.
  return v ? v->Value : std::numeric_limits<float>::quiet_NaN();
}

}  // namespace

void MeasurementsList::AddMeasurementToList(Measurement measurement) {
  measurementsList.push_back(std::move(measurement));
  RedrawList();
}

// Empties the entries without redrawing, unlike DeleteAll; rows already on screen stay until the
// next RedrawList.
void MeasurementsList::ResetMeasurementList() { measurementsList.clear(); }

void MeasurementsList::DeleteAll() {
  while (!measurementsList.empty()) deleteRow(0);
}

void MeasurementsList::deleteRow(int rowNumber) {
  // Keeps an index that no longer fits, such as one confirmed late, from erasing past the end.
  if (rowNumber < 0 || rowNumber >= static_cast<int>(measurementsList.size())) return;
  measurementsList.erase(measurementsList.begin() + rowNumber);
  RedrawList();
}

bool MeasurementsList::TwoSensors() const {
  for (const Measurement& m : measurementsList)
    if (m.SampledSensors.size() >= 2) return true;
  return false;
}

bool MeasurementsList::isMeasurementTD7OrTD8(const Measurement& measurement) {
  return IsTdModelMeasurement(measurement);
}

SensorDataSampler* MeasurementsList::ActiveSampler() const {
  return _stateController ? _stateController->SensorDataSampler() : nullptr;
}

SensorKind MeasurementsList::ActiveSamplerKind() const {
  const SensorDataSampler* sampler = ActiveSampler();
  // Without a sampler each cast of the null pointer gives null and the result is None. The first
  // match decides, so a class derived from another one in this chain must be tested before its
  // base.
  if (dynamic_cast<const PenDataSampler*>(sampler)) return SensorKind::Pen;
  if (dynamic_cast<const TwoAxisTdDataSampler*>(sampler)) return SensorKind::TwoAxisTd;
  if (dynamic_cast<const OneAxisTdDataSampler*>(sampler)) return SensorKind::OneAxisTd;
  if (dynamic_cast<const LevelDataSampler*>(sampler)) return SensorKind::Level;
  return SensorKind::None;
}

std::string MeasurementsList::GetSensorType() const {
  switch (ActiveSamplerKind()) {
    case SensorKind::Pen: return "Pen";
    case SensorKind::OneAxisTd:
    case SensorKind::TwoAxisTd: return "TD";
    case SensorKind::Level: return "Level";
    case SensorKind::None: break;
  }
  return "----";
}

const std::string& MeasurementsList::FormatFor(SensorKind kind) const {
  // Missing settings and the UNSET unit both fall to the inch formats.
  const bool mm = Settings && Settings->unitSettings() == SettingsModel::UnitSettings::mm;
  switch (kind) {
    case SensorKind::Pen: return mm ? mmPenFormatstring : inchPenFormatstring;
    case SensorKind::TwoAxisTd: return mm ? mmTwoAxisformatstring : inchTwoAxisformatstring;
    // One-axis TD, level and no sampler at all share the general formats.
    default: return mm ? mmformatstring : inchformatstring;
  }
}

DisplaySelection* MeasurementsList::Selector() const {
  return displaySelection ? displaySelection->GetComponent<DisplaySelection>() : nullptr;
}

bool MeasurementsList::CombinedColumnOn() const {
  const DisplaySelection* selector = Selector();
  // PP is the selection without a combined column; a missing selector counts the same.
  return selector && selector->selection != DisplaySelection::DisplaySelections::PP;
}

std::string MeasurementsList::LengthText(float value) const {
  const auto unit = Settings ? Settings->unitSettings() : SettingsModel::UnitSettings::UNSET;
  return DoubleExtension::ToStringWithNaNCheck(UnitConverter::mm2mils(static_cast<double>(value), unit), formatstring,
                                               "-----");
}

std::string MeasurementsList::CombinedText(float p1, float p2) const {
  const DisplaySelection* selector = Selector();
  const auto unit = Settings ? Settings->unitSettings() : SettingsModel::UnitSettings::UNSET;
  // The selector is used unchecked, so call this only while CombinedColumnOn() holds. The two
  // readings are combined in millimetres and the result is converted afterwards.
  const double combined = selector->GetValue(static_cast<double>(p1), static_cast<double>(p2));
  return DoubleExtension::ToStringWithNaNCheck(UnitConverter::mm2mils(combined, unit), formatstring, "-----");
}

// --- drawing

void MeasurementsList::DestroyScrollViewChildren() {
  if (scrollviewContent) ClearRows(*scrollviewContent);
}

void MeasurementsList::RedrawList() {
  DestroyScrollViewChildren();
  Show(PPHeader, CombinedColumnOn());
  const SensorKind kind = ActiveSamplerKind();
  // Must come before the rows are added, because their length texts are formatted with it.
  formatstring = FormatFor(kind);
  const bool td = IsTd(kind);
  ShowTitles(td);
  int n = 1;
  for (const Measurement& m : measurementsList) AddRow(m, n++, td, kind == SensorKind::TwoAxisTd);
}

void MeasurementsList::ShowTitles(bool td) {
  if (td) {
    // The TD titles take their text from the regular ones, which therefore keep the names even
    // while they are hidden.
    SetText(Sensor1TDName, TextOf(Sensor1Name));
    SetText(Sensor2TDName, TextOf(Sensor2Name));
  }
  Show(Sensor1Name, !td);
  // The second regular title shows only when some entry has two sensors; the TD titles below do
  // not depend on that.
  Show(Sensor2Name, !td && TwoSensors());
  Show(ValueTypeRegular, !td);
  for (const Ref<Text>& title : {Sensor1TDName, Sensor2TDName, Sensor1X, Sensor1Y, Sensor1NameAngle, Sensor2X,
                                 Sensor2Y, Sensor2NameAngle})
    Show(title, td);
  Show(ValueTypeTD, td);
}

void MeasurementsList::AddRow(const Measurement& m, int n, bool td, bool twoAxis) {
  if (!scrollviewContent) return;
  // Qualified because this class's own AddRow hides the base's, which makes the row and binds its
  // delete button.
  SceneObject* row = ListBase::AddRow(td ? MeasurementRowTDTemplate : MeasurementRowTemplate, *scrollviewContent, n);
  if (!row) return;
  if (td)
    FillTdRow(*row, m, n, twoAxis);
  else
    FillRegularRow(*row, m, n);
}

void MeasurementsList::FillRegularRow(SceneObject& row, const Measurement& m, int n) {
  const std::vector<Text*> labels = row.GetComponentsInChildren<Text>(true);
  if (labels.size() < kRegularLabels) {
    Log::Warning("A measurement row without its six labels");
    return;
  }
  const bool two = m.SampledSensors.size() >= 2;
  labels[0]->SetText(std::to_string(n));
  labels[1]->SetText(FormatDateTime(m.Time, kRowTime));
  labels[2]->SetText(m.Type);
  labels[3]->SetText(LengthText(ReadingAt(m, 0, 0)));
  labels[4]->SetText(two ? LengthText(ReadingAt(m, 1, 0)) : std::string());
  // Requiring the column to be on also guarantees the selector that CombinedText needs.
  labels[5]->SetText(two && CombinedColumnOn() ? CombinedText(ReadingAt(m, 0, 0), ReadingAt(m, 1, 0)) : std::string());
}

void MeasurementsList::FillTdRow(SceneObject& row, const Measurement& m, int n, bool twoAxis) {
  std::vector<Text*> plain, rich;
  // Labels are told apart by their rich text flag and then filled by position within each group,
  // so changing that flag on a label in the template moves the cells after it.
  for (Text* label : row.GetComponentsInChildren<Text>(true)) (label->richText() ? rich : plain).push_back(label);
  if (plain.size() < kTdPlainLabels || rich.size() < kTdRichLabels) {
    Log::Warning("A TD measurement row without its two labels and seven rich labels");
    return;
  }
  const bool two = m.SampledSensors.size() >= 2;
  // The angle follows the offsets: a two-axis sensor has offsets at 0 and 1 and the angle at 2, a
  // one-axis sensor has its offset at 0 and the angle at 1.
  const std::size_t angle = twoAxis ? 2 : 1;
  const auto angleText = [&](std::size_t sensor) {
    // Angles are formatted as sampled, without the unit conversion that lengths go through.
    return DoubleExtension::ToStringWithNaNCheck(ReadingAt(m, sensor, angle), angleformatstring, "-----");
  };
  plain[0]->SetText(std::to_string(n));
  plain[1]->SetText(m.Type);
  rich[0]->SetText(FormatDateTime(m.Time, kRowTime));
  rich[1]->SetText(LengthText(ReadingAt(m, 0, 0)));
  rich[2]->SetText(twoAxis ? LengthText(ReadingAt(m, 0, 1)) : std::string());
  rich[3]->SetText(angleText(0));
  // A missing second sensor shows dashes in its first cell only; its other two cells stay blank.
  rich[4]->SetText(two ? LengthText(ReadingAt(m, 1, 0)) : std::string("-----"));
  rich[5]->SetText(two && twoAxis ? LengthText(ReadingAt(m, 1, 1)) : std::string());
  rich[6]->SetText(two ? angleText(1) : std::string());
}

// --- files

MeasurementsListFileData MeasurementsList::FileData(SensorKind kind) const {
  MeasurementsListFileData data;
  data.entries = measurementsList;
  data.sampler = kind;
  data.unit = Settings ? Settings->unitSettings() : SettingsModel::UnitSettings::UNSET;
  data.formatstring = formatstring;
  data.angleformatstring = angleformatstring;
  if (CombinedColumnOn()) {
    // Selector() cannot be null here, since CombinedColumnOn() has just found it. Any selection
    // that is neither PP nor PPLUSP is saved as a difference.
    const bool sum = Selector()->selection == DisplaySelection::DisplaySelections::PPLUSP;
    data.combined = sum ? CombinedColumn::Sum : CombinedColumn::Difference;
  }
  data.ppHeader = TextOf(PPHeader);
  data.sensor1Title = TextOf(Sensor1Name);
  data.sensor2Title = TextOf(Sensor2Name);
  const FileStamp stamp = Stamp(Settings);
  data.now = stamp.now;
  data.productName = stamp.productName;
  data.version = stamp.version;
  data.dateFormat = stamp.dateFormat;
  data.clockFormat = stamp.clockFormat;
  data.sensorType = GetSensorType();
  return data;
}

Routine MeasurementsList::SaveListFile(std::string fileName) {
  const SensorKind kind = ActiveSamplerKind();
  // The unit or the sampler may have changed since the last redraw, so the format is chosen again;
  // the text file saved next uses it too.
  formatstring = FormatFor(kind);
  // Capturing by reference works because WriteListFile calls the builder before it returns, while
  // kind is still alive.
  WriteListFile(std::move(fileName), [&](const std::string& name) {
    MeasurementsListFileData data = FileData(kind);
    const SensorDataSampler* sampler = ActiveSampler();
    if (!sampler || !sampler->Sensor1()) {
      // Noted before the throw so that the user gets this reason instead of the general one about
      // a missing list file.
      NoteProblem("no sensor to name in the list file");
      throw std::runtime_error("no sensor 1 to name in the list file");
    }
    data.sensor1BtName = sampler->Sensor1()->btName;
    // The second sensor's name depends on what the sampler has now, not on how many sensors the
    // entries hold.
    data.samplerHasSensor2 = sampler->Sensor2() != nullptr;
    if (data.samplerHasSensor2) data.sensor2BtName = sampler->Sensor2()->btName;
    return MeasurementsListFileText(data, name);
  });
  co_await NextFrame{};
}

Routine MeasurementsList::SaveTxtFile(std::string fileName) {
  WriteTxtFile(std::move(fileName),
               [&](const std::string& name) { return MeasurementsTxtFileText(FileData(ActiveSamplerKind()), name); });
  co_await NextFrame{};
}

}  // namespace tx
