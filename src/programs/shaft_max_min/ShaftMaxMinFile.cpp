#include "programs/shaft_max_min/ShaftMaxMinFile.h"

#include "link/BtNameFilter.h"
#include "format/DateFormat.h"

namespace tx {
namespace {

const char* UnitName(SettingsModel::UnitSettings unit) {
  using Unit = SettingsModel::UnitSettings;
  return unit == Unit::mm ? "mm" : unit == Unit::inch ? "inch" : "UNSET";
}

std::string UpToFirstTxt(const std::string& fileName) { return fileName.substr(0, fileName.find(".txt")); }

}  // namespace

bool ShowsResult(const std::string& valueText) {
  return valueText.find("---") == std::string::npos && valueText.find('?') == std::string::npos;
}

std::string ShaftMaxMinFileText(const ShaftMaxMinFileData& data) {
  std::string out;
  const auto line = [&out](const std::string& text) { out += text + "\n"; };
  line("Asset ID:\t");
  line("Coupling ID:\t");
  line("Filename:\t" + UpToFirstTxt(data.fileName) + "\t");
  line("Date:\t" + FormatDateTime(data.savetime, data.dateFormat) + " " + FormatDateTime(data.savetime, data.clockFormat) +
       "\t");
  line("App name:\t");
  line("Version:\t" + data.version + "\t");
  line("Application:\t" + data.productName + "\t");
  line("Measurement type:\t" + data.methodName + "\t");
  line("");
  line("Sensor 1, type:\t" + BtNameFilter::GetType(data.penName) + "\t");
  line("Sensor 1, serial no:\t" + BtNameFilter::GetSerial(data.penName) + "\t");
  line("");
  line(std::string("Unit:\t") + UnitName(data.unit) + "\t");
  line(std::string("Resolution:\t") + (data.unit == SettingsModel::UnitSettings::mm ? "0.01" : "1") + "\t");
  line("");
  line("Result:\t");
  for (const ShaftMaxMinFileData::Point& point : data.points)
    if (ShowsResult(point.valueText)) line(point.name + "\t" + point.valueText + "\t");
  return out;
}

}  // namespace tx
