#pragma once
// Which files of the data folder the report browser shows, in which order and with which
// icon, and the names that new reports take. Names handed in are plain file names of the
// folder (no folders); a typed report name becomes one file name inside the folder.
#include <string>
#include <vector>

#include "lists/FileKind.h"

namespace tx {


class ReportFiles {
 public:
  ReportFiles() = delete;

  static constexpr const char* kHeaderLogoName = "ZELMOSymbol.png";
  static constexpr const char* kFooterLogoName = "ZELMOLogo.png";
  static constexpr const char* kListEnding = "-list.txt";

  // The names of the files (not folders) directly in the folder, newest first; ties keep
  // the order of the listing. Empty when the folder cannot be listed.
  [[nodiscard]] static std::vector<std::string> getSortedFiles(const std::string& folder);
  // A picture (".jpg", ".png") or a list ("-list.txt") that is not one of the logo copies.
  [[nodiscard]] static bool ListedInBrowser(const std::string& fileName);
  // Listed in the archive: ends in ".pdf".
  [[nodiscard]] static bool ListedInArchive(const std::string& fileName);
  // The kind of a listed browser file: a list, or for a picture the kind that the first
  // "Measurement type:" line of its text file (the same name ending in "txt") names.
  [[nodiscard]] static ReportFileKind KindOf(const std::string& folder, const std::string& fileName);
  [[nodiscard]] static ReportFileKind getMeasurementSprite(const std::string& folder, const std::string& fileName);
  // Which results an alignment's result file holds, as the browser shows it: "as found",
  // "as found, as left" or "as found, repeat"; empty when the file cannot be read.
  [[nodiscard]] static std::string AlignmentStage(const std::string& folder, const std::string& fileName);
  // The result text file saved beside a picture: the same name ending in "txt".
  [[nodiscard]] static std::string ResultFileOf(const std::string& picture);
  // The sprite that shows a kind.
  [[nodiscard]] static const char* SpriteOf(ReportFileKind kind);
  // The fields of a list line between its tabs; empty fields kept, so a line with n tabs
  // has n + 1 fields.
  [[nodiscard]] static std::vector<std::string> SplitAtTabs(const std::string& line);
  // The typed name as the file name of a new report: without its ending, numbered past
  // every file of that name in the folder, ".pdf" appended.
  [[nodiscard]] static std::string NewReportName(const std::string& folder, const std::string& typedName);
};

}  // namespace tx
