#include "programs/soft_foot/SoftfootFile.h"


namespace tx {
namespace {

constexpr std::string_view kTxt = ".txt";

// The label, a tab, then each value followed by a tab, then the line feed.
std::string Line(const std::string& label, std::initializer_list<std::string> values = {}) {
  std::string line = label + "\t";
  for (const std::string& value : values) line += value + "\t";
  return line + "\n";
}

std::string ResultField(const std::string& text) { return text.find("---") != std::string::npos ? "" : text; }

}  // namespace

std::string SoftfootFile::TextFileName(const std::string& screenshotName) {
  return screenshotName.ends_with(kTxt) ? screenshotName : screenshotName + std::string(kTxt);
}

std::string SoftfootFile::Text(const SoftfootFileContent& c) {
  const std::string nameField = c.fileName.substr(0, c.fileName.find(kTxt));
  const bool mm = c.unit == "mm";
  TextLines opening;
  AppendTxtFileOpening(opening, c.stamp, nameField, kMeasurementType);
  std::string text = opening.Take();
  text += Line("Sensor 1, type:", {c.sensorType});
  text += Line("Sensor 1, serial no:", {c.sensorSerial});
  text += "\n";
  text += Line("Unit:", {c.unit});
  text += Line("Resolution Offset:", {mm ? "0.01" : "1"});
  text += "\n";
  text += Line("Result:");
  text += Line("Soft foot FM1A", {ResultField(c.footTexts[0])});
  text += Line("Soft foot FM1B", {ResultField(c.footTexts[3])});
  text += Line("Soft foot FM2A", {ResultField(c.footTexts[1])});
  text += Line("Soft foot FM2B", {ResultField(c.footTexts[2])});
  return text;
}

}  // namespace tx
