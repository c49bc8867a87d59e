#pragma once
// The two text files of a measurements list, as text: the list file (one table row per
// entry, for the report browser and the PDF reports) and the text file (one block of
// labelled lines per entry). Tab-separated, every line ending in a line feed; the layout is
// fixed because reports and other tools read these files as they stand.
//
// The texts depend only on the data given here, so the same entries, settings and clock
// always give the same bytes.
#include <string>
#include <vector>

#include "frame/SettingsModel.h"
#include "link/SensorTypes.h"
#include "lists/MeasurementsList.h"
#include "platform/WallClock.h"

namespace tx {

// What the combined column shows: nothing, P2 − P1 or P1 + P2.
enum class CombinedColumn { Off, Difference, Sum };

struct MeasurementsListFileData {
  std::vector<MeasurementsList::Measurement> entries;
  SensorKind sampler = SensorKind::None;  // the data sampler active at save time
  SettingsModel::UnitSettings unit = SettingsModel::UnitSettings::mm;
  std::string formatstring = "+0.00;-0.00";
  std::string angleformatstring = "+0.0;-0.0";
  CombinedColumn combined = CombinedColumn::Off;
  std::string ppHeader;                  // title of the combined column
  std::string sensor1Title, sensor2Title;  // the list's column titles; their last 5 characters are serials
  std::string sensor1BtName;             // the sampler's current sensors' device names
  std::string sensor2BtName;
  bool samplerHasSensor2 = true;
  DateTime now;
  std::string productName, version;
  std::string dateFormat = "yyyy-MM-dd", clockFormat = "HH:mm";
  std::string sensorType = "----";       // "Pen", "TD", "Level" or "----"
};

// The list file's text; name is what the "Filename:" line shows.
[[nodiscard]] std::string MeasurementsListFileText(const MeasurementsListFileData& data, const std::string& name);
// The text file's text.
[[nodiscard]] std::string MeasurementsTxtFileText(const MeasurementsListFileData& data, const std::string& name);
// Sensor 1 of the entry is one of the two TD models: its name contains "S7" or "S8".
[[nodiscard]] bool IsTdModelMeasurement(const MeasurementsList::Measurement& measurement);
// The serial a column title carries: its last 5 characters, or empty for a title under 7.
[[nodiscard]] std::string SerialFromTitle(const std::string& title);

}  // namespace tx
