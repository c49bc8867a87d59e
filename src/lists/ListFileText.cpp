#include "lists/ListFileText.h"

#include <algorithm>

#include "format/DateFormat.h"

namespace tx {

std::string FileStamp::DateAndClock() const {
  return FormatDateTime(now, dateFormat) + " " + FormatDateTime(now, clockFormat);
}

void AppendTxtFileOpening(TextLines& out, const FileStamp& stamp, const std::string& name, const std::string& measType) {
  out << "Asset ID:\t" << (stamp.assetId.empty() ? "" : stamp.assetId + "\t");
  out.Line() << "Coupling ID:\t" << (stamp.machine.empty() ? "" : stamp.machine + "\t");
  out.Line() << "Filename:\t" << name << "\t";
  out.Line() << "Date:\t" << stamp.DateAndClock() << "\t";
  out.Line() << "App name:\t";
  out.Line() << "Version:\t" << stamp.version << "\t";
  out.Line() << "Application:\t" << stamp.productName << "\t";
  out.Line() << "Measurement type:\t" << measType << "\t";
  out.Line().Line();
}

std::string LabelledLine(std::string_view label, const std::vector<std::string>& values) {
  std::string line = std::string(label) + "\t";
  for (const std::string& value : values) line += value + "\t";
  return line + "\n";
}

std::vector<std::string> TabFields(std::string_view line) {
  std::vector<std::string> fields;
  for (std::size_t p = 0; p < line.size();) {
    const std::size_t tab = std::min(line.find('\t', p), line.size());
    fields.emplace_back(line.substr(p, tab - p));
    p = tab + 1;
  }
  return fields;
}

const char* UnitName(SettingsModel::UnitSettings unit) {
  using Unit = SettingsModel::UnitSettings;
  return unit == Unit::mm ? "mm" : unit == Unit::inch ? "inch" : "UNSET";
}

void AppendTxtFileUnit(TextLines& out, SettingsModel::UnitSettings unit) {
  out << "Unit:\t" << UnitName(unit) << "\t";
  // Any unit other than mm gets "1", UNSET included.
  out.Line() << "Resolution:\t" << (unit == SettingsModel::UnitSettings::mm ? "0.01" : "1") << "\t";
  out.Line().Line();
}

}  // namespace tx
