#pragma once
// The texts of the max/min list: the value texts of one pen's result as the list row and
// both files show them, and the two files themselves, the list file (one table row per
// entry, for the report browser and the PDF reports) and the text file (one block of
// labelled lines per entry). Tab-separated, every line ending in a line feed; the layout is
// fixed because reports and other tools read these files as they stand.
//
// The texts depend only on the data given here, so the same entries, settings and clock
// always give the same bytes.
#include <string>
#include <vector>

#include "frame/SettingsModel.h"
#include "lists/ListFileText.h"
#include "platform/WallClock.h"

namespace tx {

// One stored max/min result of one or two pens, in millimetres; NaN where there is none.
struct MaxMinListRow {
  DateTime Time;
  double p1Delta, p1Max, p1Min;
  double p2Delta, p2Max, p2Min;
};

// What the list shows for one pen: delta, maximum and minimum, each "-----" when the
// converted delta is NaN.
struct MaxMinTexts {
  std::string delta, max, min;
};

struct MaxMinFormats {
  SettingsModel::UnitSettings unit = SettingsModel::UnitSettings::mm;
  std::string formatstring = "+0.000;-0.000";  // signed, for maximum and minimum
  std::string shortformatstring = "0.000";     // unsigned, for the delta
};

// Pen k (1 or 2) of the row as shown.
[[nodiscard]] MaxMinTexts MaxMinValueTexts(const MaxMinListRow& row, int pen, const MaxMinFormats& formats);
// Some entry has a second pen: its delta is not NaN.
[[nodiscard]] bool MaxMinTwoSensors(const std::vector<MaxMinListRow>& rows);

struct MaxMinListFileData {
  std::vector<MaxMinListRow> rows;
  MaxMinFormats formats;
  std::string p1Title, p2Title;  // the list's pen titles; their last 5 characters are serials
  FileStamp stamp;
};

// The list file's text; name is what the "Filename:" line shows.
[[nodiscard]] std::string MaxMinListFileText(const MaxMinListFileData& data, const std::string& name);
// The text file's text.
[[nodiscard]] std::string MaxMinTxtFileText(const MaxMinListFileData& data, const std::string& name);

}  // namespace tx
