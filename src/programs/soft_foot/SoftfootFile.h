#pragma once
// The soft-foot result text file, written beside its screenshot under the same name so that
// the report browser pairs the two and picks the soft-foot icon from its
// "Measurement type:" line. UTF-8 without byte-order mark, a line feed after every line, a
// tab after every field; the feet are listed FM1A, FM1B, FM2A, FM2B.
#include <array>
#include <string>

#include "lists/ListFileText.h"
#include "lists/SoftfootFormat.h"

namespace tx {

struct SoftfootFileContent {
  std::string fileName;     // the name of the text file, with or without ".txt"
  FileStamp stamp;          // the save time in the settings' formats, and the app
  std::string sensorType;   // of the sampler's first sensor
  std::string sensorSerial;
  std::string unit;         // "mm", "inch" or "UNSET"
  // The result texts as shown, by foot number (0 FM1A, 1 FM2A, 2 FM2B, 3 FM1B); a text
  // holding "---" is no result and written as an empty field.
  std::array<std::string, 4> footTexts;
};

class SoftfootFile {
 public:
  static constexpr const char* kMeasurementType = softfoot_format::kMeasurementType.data();

  // The file's name for a saved screenshot's name: ".txt" appended unless it ends so.
  [[nodiscard]] static std::string TextFileName(const std::string& screenshotName);
  [[nodiscard]] static std::string Text(const SoftfootFileContent& content);
};

}  // namespace tx
