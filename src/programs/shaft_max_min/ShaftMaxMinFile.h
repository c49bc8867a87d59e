#pragma once
// The result text file of the run-out and bearing-clearance programs: the common head of the
// guided programs' files (the report browser picks its icon from the "Measurement type:"
// line), the pen, the unit, and one line per measured point with the value as the screen
// shows it. Tab-separated, every line ending in a line feed.
//
// The text depends only on the data given here, so the same results, settings and clock
// always give the same bytes.
#include <string>
#include <vector>

#include "frame/SettingsModel.h"
#include "lists/ListFileText.h"

namespace tx {

struct ShaftMaxMinFileData {
  // One result box: its caption and the text it shows.
  struct Point {
    std::string name;
    std::string valueText;
  };

  std::string fileName;  // as saved; the "Filename:" line shows it up to its first ".txt"
  FileStamp stamp;       // the time of the save and the app
  std::string methodName;  // "Measurement type:"
  std::string penName;     // the primary pen's device name, empty without one
  SettingsModel::UnitSettings unit = SettingsModel::UnitSettings::mm;
  std::vector<Point> points;  // in the program's order
};

[[nodiscard]] std::string ShaftMaxMinFileText(const ShaftMaxMinFileData& data);
// A box whose text holds "---" or "?" shows no result and is left out of the file.
[[nodiscard]] bool ShowsResult(const std::string& valueText);

}  // namespace tx
