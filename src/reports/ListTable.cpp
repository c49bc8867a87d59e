#include "reports/ListTable.h"

#include <filesystem>

#include "platform/ReadFile.h"
#include "reports/ReportFiles.h"
#include "reports/ResultPages.h"

namespace tx {
namespace {

std::string WithoutColon(std::string label) {
  if (label.ends_with(':')) label.pop_back();
  return label;
}

// The non-empty values of a head line, joined by blanks.
std::string Joined(const std::vector<std::string>& fields) {
  std::string text;
  for (std::size_t i = 1; i < fields.size(); ++i)
    if (!fields[i].empty()) text += (text.empty() ? "" : " ") + fields[i];
  return text;
}

bool IsNumber(const std::string& text) {
  if (text.empty()) return false;
  std::size_t digits = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') ++digits;
    else if (!(c == '.' || ((c == '+' || c == '-') && i == 0))) return false;
  }
  return digits > 0;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields = ReportFiles::SplitAtTabs(line);
  if (fields.size() > 1 && fields.back().empty()) fields.pop_back();  // the tab that ends a line
  return fields;
}

}  // namespace

std::string ColumnUnit(const std::string& heading, const std::string& firstValue, const std::string& lengthUnit) {
  if (heading.find("Angle") != std::string::npos || (heading.size() == 2 && heading.back() == 'R')) return "°";
  if (heading == "Point#" || heading == "Time" || heading == "Type") return "";
  return IsNumber(firstValue) ? lengthUnit : "";
}

std::optional<ListTable> ReadListTable(const std::string& path) {
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) return std::nullopt;
  const std::vector<std::string> lines = Lines(*text);
  ListTable table;
  std::string name = std::filesystem::path(path).stem().string(), method, lengthUnit = "mm", application;
  std::string firstSerial;
  std::size_t i = 0;
  const bool hasHead = !lines.empty() && lines[0].starts_with("Filename:");
  for (; hasHead && i < lines.size() && !lines[i].empty(); ++i) {
    const std::vector<std::string> fields = Fields(lines[i]);
    const std::string label = WithoutColon(fields[0]), value = Joined(fields);
    if (label == "Filename") name = value;
    else if (label == "Meas type" || label == "Measurement type") method = value;
    else if (label == "Application") application = value;
    else if (label == "Version") application += " " + value;
    else if (label.starts_with("Sensor ") && label.ends_with(", sn")) {
      table.notes.push_back(label.substr(0, label.size() - 4) + ": " + value);
      if (firstSerial.empty()) firstSerial = value;
    } else {
      if (label == "Date") lengthUnit = value.find('-') == 2 ? "mils" : "mm";  // the inch setting dates month first
      table.notes.push_back(label + ": " + value);
    }
  }
  if (!application.empty()) table.notes.push_back("Made with " + application);
  while (i < lines.size() && lines[i].empty()) ++i;
  if (i < lines.size()) table.headings = Fields(lines[i++]);
  for (; i < lines.size(); ++i)
    if (!lines[i].empty()) table.rows.push_back(Fields(lines[i]));

  table.sensorLog = method == "Sensor Log";
  for (std::size_t c = 0; c < table.headings.size(); ++c) {
    const std::string first = table.rows.empty() || c >= table.rows.front().size() ? "" : table.rows.front()[c];
    const std::string unit = ColumnUnit(table.headings[c], first, lengthUnit);
    table.units.push_back(unit.empty() ? "" : "[" + unit + "]");
  }
  const std::string program = method.empty() ? "List" : ResultPages::ProgramName(method);
  table.title = ResultPages::Title(program, name);
  if (table.sensorLog) {
    // The log's columns name its units: S (sensor 1) and M (sensor 2).
    bool s = false, m = false;
    for (const std::string& h : table.headings) s = s || h.starts_with('S'), m = m || h.starts_with('M');
    const int units = int{s} + int{m};
    table.title += ", " + std::to_string(units) + (units == 1 ? " unit" : " units");
    std::erase_if(table.notes, [](const std::string& note) { return note.starts_with("Sensor 1:"); });
    std::string named;
    if (s) named = "S = sensor 1" + (firstSerial.empty() ? "" : " (" + firstSerial + ")");
    if (m) named += (named.empty() ? "" : ", ") + std::string("M = sensor 2");
    if (!named.empty()) table.notes.push_back("Units: " + named);
  }
  return table;
}

}  // namespace tx
