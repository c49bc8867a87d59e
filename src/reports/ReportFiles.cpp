#include "reports/ReportFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "lists/AlignmentFormat.h"
#include "lists/SavePath.h"
#include "lists/ShaftMaxMinFormat.h"
#include "lists/SoftfootFormat.h"

namespace tx {
namespace fs = std::filesystem;

namespace {

// What the "Measurement type:" line of each result kind holds, in the order they are told apart.
struct KindMark {
  std::string_view text;
  ReportFileKind kind;
};
constexpr KindMark kKindMarks[] = {
    {shaft_max_min_format::kRunOut.kindMark, shaft_max_min_format::kRunOut.kind},
    {shaft_max_min_format::kBearingClearance.kindMark, shaft_max_min_format::kBearingClearance.kind},
    {softfoot_format::kKindMark, softfoot_format::kKind},
    {alignment_format::kKindMark, alignment_format::kKind},
};

// The ending includes its dot and starts at the last one: "a.b.pdf" gives ".pdf", and a name
// without a dot gives an empty string.
std::string ExtensionOf(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

}  // namespace

std::vector<std::string> ReportFiles::getSortedFiles(const std::string& folder) {
  std::vector<std::pair<fs::file_time_type, std::string>> files;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // Errors of one entry are kept apart from those of the listing, so a file that vanishes
    // meanwhile is skipped and the rest is still listed.
    std::error_code entryError;
    if (!it->is_regular_file(entryError)) continue;
    // Times are read once before sorting, so a file written during the sort cannot upset the
    // comparison.
    const auto written = it->last_write_time(entryError);
    if (!entryError) files.emplace_back(written, it->path().filename().string());
  }
  std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> names;
  names.reserve(files.size());
  for (auto& file : files) names.push_back(std::move(file.second));
  return names;
}

bool ReportFiles::ListedInBrowser(const std::string& fileName) {
  if (fileName == kHeaderLogoName || fileName == kFooterLogoName) return false;
  const std::string extension = ExtensionOf(fileName);
  return extension == ".jpg" || extension == ".png" || fileName.ends_with(kListEnding);
}

bool ReportFiles::ListedInArchive(const std::string& fileName) { return ExtensionOf(fileName) == ".pdf"; }

ReportFileKind ReportFiles::KindOf(const std::string& folder, const std::string& fileName) {
  return ExtensionOf(fileName) == ".txt" ? ReportFileKind::List : getMeasurementSprite(folder, fileName);
}

ReportFileKind ReportFiles::getMeasurementSprite(const std::string& folder, const std::string& fileName) {
  if (fileName.size() < 3) return ReportFileKind::Photo;
  std::ifstream text(fs::path(folder) / ResultFileOf(fileName), std::ios::binary);
  std::string line;
  while (text && std::getline(text, line)) {
    if (line.find("Measurement type:") == std::string::npos) continue;
    for (const KindMark& mark : kKindMarks)
      if (line.find(mark.text) != std::string::npos) return mark.kind;
    return ReportFileKind::Photo;
  }
  return ReportFileKind::Photo;
}

std::string ReportFiles::AlignmentStage(const std::string& folder, const std::string& fileName) {
  std::ifstream text(fs::path(folder) / ResultFileOf(fileName), std::ios::binary);
  if (!text) return {};
  std::string line, stage;
  while (std::getline(text, line)) {
    if (line.starts_with("As found:")) stage = "as found";
    else if (line.starts_with("As left:")) return "as found, as left";
    else if (line.starts_with("Repeat:")) return "as found, repeat";
  }
  return stage;
}

std::string ReportFiles::ResultFileOf(const std::string& picture) {
  // Swaps the last three characters and keeps the dot, so "A.png" and "A.jpg" both lead to
  // "A.txt".
  return picture.size() < 3 ? picture + ".txt" : picture.substr(0, picture.size() - 3) + "txt";
}

const char* ReportFiles::SpriteOf(ReportFileKind kind) {
  switch (kind) {
    case ReportFileKind::List: return "reports/kind-list";
    case ReportFileKind::Photo: return "reports/kind-photo";
    case ReportFileKind::RunOut: return "frame/icon-runout";
    case ReportFileKind::BearingClearance: return "frame/icon-bearing";
    case ReportFileKind::SoftFoot: return "frame/icon-softfoot";
    case ReportFileKind::ShaftAlignment: return "frame/icon-alignment";
    case ReportFileKind::Pdf: return "reports/kind-pdf";
  }
  return "reports/kind-photo";
}

std::vector<std::string> ReportFiles::SplitAtTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // Two tabs in a row give an empty field: "a", tab, tab, "b" becomes "a", "" and "b". The text
  // after the last tab is added below the loop, so there is always at least one field.
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

std::string ReportFiles::NewReportName(const std::string& folder, const std::string& typedName) {
  return SavePath::FreeName(folder, SavePath::BaseName(typedName)) + ".pdf";
}

}  // namespace tx
