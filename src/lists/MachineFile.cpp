#include "lists/MachineFile.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <map>
#include <vector>

#include "format/NumberFormat.h"
#include "lists/ListFileText.h"

namespace tx {
namespace {

constexpr const char* kHeading = "Machine file:";
constexpr const char* kVersion = "1";

// A typed text on one line: tabs, line ends and other control characters become blanks.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return text;
}

std::string Number(double value) { return std::isfinite(value) ? FormatNumber(value, "") : ""; }

// Each line's label and the fields after it.
std::map<std::string, std::vector<std::string>> Fields(const std::string& text) {
  std::map<std::string, std::vector<std::string>> fields;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::vector<std::string> parts = TabFields(std::string_view(text).substr(start, end - start));
    if (!parts.empty()) fields[parts.front()] = std::vector<std::string>(parts.begin() + 1, parts.end());
    start = end + 1;
  }
  return fields;
}

struct Reader {
  const std::map<std::string, std::vector<std::string>>& fields;
  std::string problem;

  std::string Text(const char* label, std::size_t index = 0) const {
    const auto it = fields.find(label);
    return it == fields.end() || it->second.size() <= index ? std::string() : it->second[index];
  }
  // An empty field is unset; anything else must be a finite number.
  double Number(const char* label, double unset, std::size_t index = 0) {
    const std::string text = Text(label, index);
    if (text.empty()) return unset;
    const std::optional<double> value = ReadNumber(text);
    if (!value && problem.empty()) problem = std::string("its ") + label + " \"" + text + "\" is not a number";
    return value.value_or(unset);
  }
};

}  // namespace

std::string MachineFile::Text(const MachineRecord& m) {
  std::string text = LabelledLine(kHeading, {kVersion});
  text += LabelledLine("Name:", {OneLine(m.name)});
  text += LabelledLine("Asset ID:", {OneLine(m.assetId)});
  text += LabelledLine("Site:", {OneLine(m.site)});
  text += LabelledLine("Notes:", {OneLine(m.notes)});
  text += LabelledLine("Photo:", {OneLine(m.photo)});
  text += LabelledLine("S2M mm:", {Number(m.s2m)});
  text += LabelledLine("C2M mm:", {Number(m.c2m)});
  text += LabelledLine("M2F mm:", {Number(m.m2f)});
  text += LabelledLine("F2F mm:", {Number(m.f2f)});
  text += LabelledLine("Speed rpm:", {Number(m.speed)});
  text += LabelledLine("Coupling diameter mm:", {Number(m.couplingDiameter)});
  text += LabelledLine("Fixed machine:", {m.mFixed ? "M" : "S"});
  text += LabelledLine("Vertical targets front, rear mm:", {Number(m.frontVerticalTarget), Number(m.rearVerticalTarget)});
  text += LabelledLine("Horizontal targets front, rear mm:",
               {Number(m.frontHorizontalTarget), Number(m.rearHorizontalTarget)});
  return text;
}

std::optional<MachineRecord> MachineFile::Parse(const std::string& text, std::string* why) {
  auto refuse = [why](const std::string& reason) -> std::optional<MachineRecord> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (!text.starts_with(std::string(kHeading) + "\t")) return refuse("it is not a machine file");
  const auto fields = Fields(text);
  Reader r{fields, {}};
  if (r.Text(kHeading) != kVersion) return refuse("it was written by a newer version of the app");
  MachineRecord m;
  m.name = r.Text("Name:");
  if (m.name.find_first_not_of(' ') == std::string::npos) return refuse("it names no machine");
  m.assetId = r.Text("Asset ID:");
  m.site = r.Text("Site:");
  m.notes = r.Text("Notes:");
  m.photo = r.Text("Photo:");
  m.s2m = r.Number("S2M mm:", MachineRecord::kUnset);
  m.c2m = r.Number("C2M mm:", MachineRecord::kUnset);
  m.m2f = r.Number("M2F mm:", MachineRecord::kUnset);
  m.f2f = r.Number("F2F mm:", MachineRecord::kUnset);
  m.speed = r.Number("Speed rpm:", MachineRecord::kUnset);
  m.couplingDiameter = r.Number("Coupling diameter mm:", MachineRecord::kUnset);
  const std::string fixed = r.Text("Fixed machine:");
  if (fixed != "S" && fixed != "M" && r.problem.empty()) r.problem = "its fixed machine is neither S nor M";
  m.mFixed = fixed == "M";
  m.frontVerticalTarget = r.Number("Vertical targets front, rear mm:", 0, 0);
  m.rearVerticalTarget = r.Number("Vertical targets front, rear mm:", 0, 1);
  m.frontHorizontalTarget = r.Number("Horizontal targets front, rear mm:", 0, 0);
  m.rearHorizontalTarget = r.Number("Horizontal targets front, rear mm:", 0, 1);
  if (!r.problem.empty()) return refuse(r.problem);
  return m;
}

}  // namespace tx
