#pragma once
// What the text files of the lists have in common: a builder of tab-separated lines, and
// the opening and unit lines that every list's text file starts with.
#include <string>
#include <string_view>
#include <vector>
#include <utility>

#include "frame/SettingsModel.h"
#include "platform/WallClock.h"

namespace tx {

// Fields are appended as they come; Line() ends the current line with a line feed.
class TextLines {
 public:
  TextLines& operator<<(const std::string& text) {
    text_ += text;
    return *this;
  }
  TextLines& Line() {
    text_ += '\n';
    return *this;
  }
  [[nodiscard]] std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// When and by what a file was written, as its header lines say.
struct FileStamp {
  DateTime now;
  std::string productName, version;
  std::string dateFormat = "yyyy-MM-dd", clockFormat = "HH:mm";  // the settings' formats
  std::string assetId = {}, machine = {};  // the machine the file is for; empty when none was chosen

  // now in the date format, a blank, now in the clock format.
  [[nodiscard]] std::string DateAndClock() const;
};

// Asset and coupling ID (the machine's asset ID and name, when the stamp has a machine), file name, date, app name, version, application and measurement
// type, then an empty line.
void AppendTxtFileOpening(TextLines& out, const FileStamp& stamp, const std::string& name, const std::string& measType);
// A labelled line of the result files: the label, a tab, each value followed by a tab, a line feed.
[[nodiscard]] std::string LabelledLine(std::string_view label, const std::vector<std::string>& values = {});
// A line's fields, split at its tabs; a trailing tab adds no empty field.
[[nodiscard]] std::vector<std::string> TabFields(std::string_view line);
// The unit setting's name as the files write it: "mm", "inch" or "UNSET".
[[nodiscard]] const char* UnitName(SettingsModel::UnitSettings unit);
// The unit setting's name and its resolution, then an empty line.
void AppendTxtFileUnit(TextLines& out, SettingsModel::UnitSettings unit);

}  // namespace tx
