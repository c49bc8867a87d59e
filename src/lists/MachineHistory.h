#pragma once
// What was measured on a machine over time: the result files in the data folder whose
// opening lines name the machine ("Coupling ID:" its name and, when both have one,
// "Asset ID:" its asset ID), newest first. Each visit keeps its date, its kind and the
// values its file holds: per result block (as found, as left or repeat for an alignment;
// the result for the other programs) the labelled values as they are written.
#include <string>
#include <vector>

namespace tx {

struct HistoryValue {
  std::string label, value;  // "Vertical offset:", "+0.12"
};

struct HistoryBlock {
  std::string title;  // "As found:", "As left:", "Repeat:" or "Result:"
  std::vector<HistoryValue> values;

  // The value of a label, or empty.
  [[nodiscard]] std::string Value(const std::string& label) const;
};

struct HistoryVisit {
  std::string fileName;         // the result file's name in the data folder
  std::string date;             // as the file writes it ("2024-03-05 09:00")
  std::string measurementType;  // "Shaft alignment", "Soft foot", "Run-out", ...
  std::string unit;             // "mm" or "inch" as written
  std::vector<HistoryBlock> blocks;

  [[nodiscard]] const HistoryBlock* Block(const std::string& title) const;
};

// Reads one result file's text; false when it does not name that machine.
[[nodiscard]] bool ReadHistoryVisit(const std::string& text, const std::string& machineName,
                                    const std::string& assetId, HistoryVisit& visit);
// Every visit of the machine in the data folder, newest first.
[[nodiscard]] std::vector<HistoryVisit> MachineHistory(const std::string& dataFolder, const std::string& machineName,
                                                       const std::string& assetId);

}  // namespace tx
