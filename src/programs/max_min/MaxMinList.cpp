#include "programs/max_min/MaxMinList.h"

#include "frame/SettingsModel.h"
#include "format/DateFormat.h"
#include "format/DateTimeExtension.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace tx {
namespace {

constexpr std::size_t kRowLabels = 8;

std::string TextOf(const Ref<Text>& label) { return label ? label->text() : std::string(); }

}  // namespace

void MaxMinList::AddMeasurementToList(ListRow row) {
  measurementsList.push_back(row);
  RedrawList();
}

bool MaxMinList::TwoSensors() const { return MaxMinTwoSensors(measurementsList); }

void MaxMinList::DeleteAll() {
  while (!measurementsList.empty()) deleteRow(0);
}

void MaxMinList::deleteRow(int rowNumber) {
  if (rowNumber < 0 || rowNumber >= static_cast<int>(measurementsList.size())) return;
  measurementsList.erase(measurementsList.begin() + rowNumber);
  RedrawList();
}

MaxMinFormats MaxMinList::Formats() const {
  return {Settings ? Settings->unitSettings() : SettingsModel::UnitSettings::UNSET, formatstring, shortformatstring};
}

void MaxMinList::RedrawList() {
  if (!scrollviewContent) return;
  ClearRows(*scrollviewContent);
  int n = 1;
  for (const ListRow& entry : measurementsList) {
    if (SceneObject* row = AddRow(MeasurementRowTemplate, *scrollviewContent, n)) FillRow(*row, entry, n);
    ++n;
  }
}

void MaxMinList::FillRow(SceneObject& row, const ListRow& entry, int n) const {
  const std::vector<Text*> labels = row.GetComponentsInChildren<Text>(true);
  if (labels.size() < kRowLabels) {
    Log::Warning("A max/min row without its eight labels");
    return;
  }
  const MaxMinFormats formats = Formats();
  const MaxMinTexts p1 = MaxMinValueTexts(entry, 1, formats);
  const MaxMinTexts p2 = MaxMinValueTexts(entry, 2, formats);
  const std::string cells[kRowLabels] = {std::to_string(n), FormatDateTime(entry.Time, DateTimeExtension::kDeviceShortTime),
                                         p1.delta, p1.max, p1.min, p2.delta, p2.max, p2.min};
  for (std::size_t i = 0; i < kRowLabels; ++i) labels[i]->SetText(cells[i]);
}

MaxMinListFileData MaxMinList::FileData() const {
  MaxMinListFileData data;
  data.rows = measurementsList;
  data.formats = Formats();
  data.p1Title = TextOf(P1Name);
  data.p2Title = TextOf(P2Name);
  data.stamp = Stamp(Settings);
  return data;
}

Routine MaxMinList::SaveListFile(std::string fileName) {
  WriteListFile(std::move(fileName), [this](const std::string& name) { return MaxMinListFileText(FileData(), name); });
  co_await NextFrame{};
}

Routine MaxMinList::SaveTxtFile(std::string fileName) {
  WriteTxtFile(std::move(fileName), [this](const std::string& name) { return MaxMinTxtFileText(FileData(), name); });
  co_await NextFrame{};
}

}  // namespace tx
