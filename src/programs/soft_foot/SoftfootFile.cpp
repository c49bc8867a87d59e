#include "programs/soft_foot/SoftfootFile.h"


namespace tx {
namespace {

constexpr std::string_view kTxt = ".txt";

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
  text += LabelledLine("Sensor 1, type:", {c.sensorType});
  text += LabelledLine("Sensor 1, serial no:", {c.sensorSerial});
  text += "\n";
  text += LabelledLine(softfoot_format::kUnit, {c.unit});
  text += LabelledLine(softfoot_format::kResolution, {mm ? "0.01" : "1"});
  text += "\n";
  text += LabelledLine(softfoot_format::kResult);
  // The feet in the order of the file, from the foot numbers of the screen.
  constexpr std::size_t kFootOfLine[] = {0, 3, 1, 2};
  for (std::size_t line = 0; line < softfoot_format::kFeet.size(); ++line)
    text += LabelledLine(softfoot_format::kFeet[line], {ResultField(c.footTexts[kFootOfLine[line]])});
  return text;
}

}  // namespace tx
