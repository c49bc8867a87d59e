#pragma once
// A list file as the report prints it: a title naming its program and its name ("Sensor
// log — Coupling log, 2 units"), the lines of its head as notes, the column headings with
// their units and the rows. Values are kept as written.
#include <optional>
#include <string>
#include <vector>

namespace tx {

struct ListTable {
  std::string title;
  std::vector<std::string> notes;     // "Date: 2024-03-05 09:01", "Sensor 1: P410 10001"
  std::vector<std::string> headings;  // "SY", "Time"
  std::vector<std::string> units;     // of each column: "[mm]", "[°]", "" for none
  std::vector<std::vector<std::string>> rows;
  bool sensorLog = false;
};

// The list in the file; nothing when it cannot be read. A file without the usual head is
// printed as rows under its first line.
[[nodiscard]] std::optional<ListTable> ReadListTable(const std::string& path);

// The unit a column heading carries: "°" for angles, the length unit for other columns of
// numbers, none for counts, times and kinds.
[[nodiscard]] std::string ColumnUnit(const std::string& heading, const std::string& firstValue,
                                     const std::string& lengthUnit);

}  // namespace tx
