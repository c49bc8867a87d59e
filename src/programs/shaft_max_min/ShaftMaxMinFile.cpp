/*
 * Builds the result file's text in one pass, from the opening through pen and unit to the points,
 * leaving out boxes without a result.
 */
#include "programs/shaft_max_min/ShaftMaxMinFile.h"

#include "link/BtNameFilter.h"

namespace tx {
namespace {

// Without ".txt" find gives npos and substr keeps the whole name; "run1.txt.txt" is cut to "run1".
std::string UpToFirstTxt(const std::string& fileName) { return fileName.substr(0, fileName.find(".txt")); }

}  // namespace

bool ShowsResult(const std::string& valueText) {
  return valueText.find("---") == std::string::npos && valueText.find('?') == std::string::npos;
}

std::string ShaftMaxMinFileText(const ShaftMaxMinFileData& data) {
  TextLines out;
  AppendTxtFileOpening(out, data.stamp, UpToFirstTxt(data.fileName), data.methodName);
  out << "Sensor 1, type:\t" << BtNameFilter::GetType(data.penName) << "\t";
  out.Line() << "Sensor 1, serial no:\t" << BtNameFilter::GetSerial(data.penName) << "\t";
  out.Line().Line();
  AppendTxtFileUnit(out, data.unit);
  out << "Result:\t";
  for (const ShaftMaxMinFileData::Point& point : data.points)
    if (ShowsResult(point.valueText)) out.Line() << point.name << "\t" << point.valueText << "\t";
  return out.Line().Take();
}

}  // namespace tx
