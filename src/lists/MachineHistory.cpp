#include "lists/MachineHistory.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "lists/ListFileText.h"
#include "platform/ReadFile.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

// A written date as text that sorts in time: "MM-dd-yyyy ..." (the inch unit's) becomes
// "yyyy-MM-dd ..."; year-first dates stay as they are.
std::string SortKey(const std::string& date) {
  const bool monthFirst = date.size() >= 10 && date[2] == '-' && date[5] == '-';
  return monthFirst ? date.substr(6, 4) + "-" + date.substr(0, 5) + date.substr(10) : date;
}

bool IsBlockTitle(const std::string& label) {
  return label == "As found:" || label == "As left:" || label == "Repeat:" || label == "Result:";
}

}  // namespace

std::string HistoryBlock::Value(const std::string& label) const {
  for (const HistoryValue& v : values)
    if (v.label == label) return v.value;
  return {};
}

const HistoryBlock* HistoryVisit::Block(const std::string& title) const {
  for (const HistoryBlock& b : blocks)
    if (b.title == title) return &b;
  return nullptr;
}

bool ReadHistoryVisit(const std::string& text, const std::string& machineName, const std::string& assetId,
                      HistoryVisit& visit) {
  std::string fileAsset, fileMachine;
  HistoryBlock* block = nullptr;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::vector<std::string> fields = TabFields(std::string_view(text).substr(start, end - start));
    start = end + 1;
    if (fields.empty() || fields.front().empty()) {
      block = nullptr;  // an empty line ends a block
      continue;
    }
    const std::string& label = fields.front();
    const std::string value = fields.size() > 1 ? fields[1] : std::string();
    if (block) {
      block->values.push_back({label, value});
    } else if (IsBlockTitle(label)) {
      visit.blocks.push_back({label, {}});
      block = &visit.blocks.back();
      // Lists of points carry their first value on the title's line.
      if (label == "Result:" && fields.size() > 2) block->values.push_back({fields[1], fields[2]});
    } else if (label == "Asset ID:") fileAsset = value;
    else if (label == "Coupling ID:") fileMachine = value;
    else if (label == "Date:") visit.date = value;
    else if (label == "Measurement type:") visit.measurementType = value;
    else if (label == "Unit:") visit.unit = value;
  }
  if (machineName.empty() || fileMachine != machineName) return false;
  return assetId.empty() || fileAsset.empty() || fileAsset == assetId;
}

std::vector<HistoryVisit> MachineHistory(const std::string& dataFolder, const std::string& machineName,
                                         const std::string& assetId) {
  std::vector<HistoryVisit> visits;
  std::error_code ec;
  for (const auto& file : fs::directory_iterator(dataFolder, ec)) {
    const std::string fileName = file.path().filename().string();
    if (!fileName.ends_with(".txt") || fileName.ends_with("-list.txt") || !file.is_regular_file(ec)) continue;
    const auto text = ReadWholeFile(file.path().string());
    HistoryVisit visit;
    visit.fileName = fileName;
    if (text && ReadHistoryVisit(*text, machineName, assetId, visit)) visits.push_back(std::move(visit));
  }
  std::sort(visits.begin(), visits.end(), [](const HistoryVisit& a, const HistoryVisit& b) {
    const std::string ka = SortKey(a.date), kb = SortKey(b.date);
    return ka != kb ? ka > kb : a.fileName > b.fileName;
  });
  return visits;
}

}  // namespace tx
