#include "reports/ResultPages.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "format/NumberFormat.h"
#include "lists/AlignmentTolerance.h"
#include "lists/ResultLimits.h"

namespace tx {
namespace {

using Style = PageRow::Style;
constexpr int kLabelX = AlignmentPage::kLabelX;
const int kWithinRgb = static_cast<int>(alignment::RgbOf(alignment::Grade::Excellent));
const int kOverRgb = static_cast<int>(alignment::RgbOf(alignment::Grade::OutOfTolerance));

std::optional<double> NumberOf(std::string_view text) { return ReadNumber(text); }

std::string Trimmed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string shown = text;
  while (shown.ends_with('0') && shown[shown.size() - 2] != '.') shown.pop_back();
  return shown;
}

// A limit as the programs show it: mm to two decimals, mils to one.
std::string LimitText(double limit, bool mils) {
  char text[32];
  std::snprintf(text, sizeof text, mils ? "%.1f" : "%.2f", limit);
  return text;
}

bool InMils(const ResultText& file) {
  const std::string unit = file.Value("Unit:");
  return !unit.empty() && unit != "mm";
}

// The points after the "Result:" line: (point, value as written).
std::vector<std::pair<std::string, std::string>> PointsOf(const ResultText& file) {
  std::vector<std::pair<std::string, std::string>> points;
  for (const auto& block : file.blocks) {
    bool after = false;
    for (const ResultLine& line : block) {
      if (line.label == "Result:") after = true;
      else if (after) points.emplace_back(line.label, line.values.empty() ? std::string() : line.values.front());
    }
  }
  return points;
}

// "Soft foot FM1A" is foot FM1A on its page.
std::string PointName(ReportFileKind kind, const std::string& label) {
  constexpr std::string_view prefix = "Soft foot ";
  if (kind == ReportFileKind::SoftFoot && label.starts_with(prefix)) return label.substr(prefix.size());
  return label;
}

struct Verdict {
  std::string text;
  int color;
};
Verdict Judge(const std::string& value, double limit) {
  const auto number = NumberOf(value);
  if (!number) return {"not measured", 0};
  return std::abs(*number) <= limit + 1e-9 ? Verdict{ResultPages::kWithin, kWithinRgb}
                                           : Verdict{ResultPages::kOver, kOverRgb};
}

std::string DateLine(const ResultText& file) {
  std::string note = file.Value("Date:");
  if (const std::string app = file.Value("Application:"); !app.empty())
    note += (note.empty() ? "" : ", ") + app + " " + file.Value("Version:");
  return note;
}

std::string NameOf(const NamedResult& result) {
  const std::string name = result.text.Value("Filename:");
  return name.empty() ? result.name : name;
}

// Splits a remark into lines of at most `width` characters at blanks.
std::vector<std::string> Wrapped(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!line.empty() && line.size() + 1 + word.size() > width) lines.push_back(std::move(line)), line.clear();
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The last value written under the label in any block: the result that was left.
std::string LastValue(const ResultText& file, const std::string& label) {
  std::string value;
  for (const auto& block : file.blocks)
    for (const ResultLine& line : block)
      if (line.label == label && !line.values.empty()) value = line.values.front();
  return value;
}

// A line per plane of the last result in the file, graded as the program graded it, with the
// acceptable limits of the tolerance row used (offset, angle).
std::vector<SummaryLine> AlignmentSummary(const std::string& what, const ResultText& file, const std::string& unit) {
  const ResultLine* row = file.Find("Tolerance row:");
  const std::string limit = row && row->values.size() >= 5 ? row->values[3] + ", " + row->values[4] + " " + unit : "";
  std::vector<SummaryLine> lines;
  for (const std::string plane : {"Vertical", "Horizontal"}) {
    const std::string grade = LastValue(file, plane + " grade:");
    const std::string offset = LastValue(file, plane + " offset:"), angle = LastValue(file, plane + " angle:");
    SummaryLine line{what + ", " + Lower(plane), offset + (angle.empty() ? "" : ", " + angle) + " " + unit, limit,
                     grade.empty() ? ResultPages::kNotGraded : grade, 0};
    for (const auto g : {alignment::Grade::Excellent, alignment::Grade::Acceptable, alignment::Grade::OutOfTolerance})
      if (grade == alignment::TextOf(g)) line.color = static_cast<int>(alignment::RgbOf(g));
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

std::string ResultPages::ProgramName(const std::string& methodName) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"Sensor Display KVT", "Measurements"}, {"Max Min KVT", "Max/min"},  {"Sensor Log", "Sensor log"},
      {"Footprobe KVT", "Soft foot"},         {"Shaft Run-Out", "Run-out"}, {"Bearing Clearance", "Bearing clearance"},
      {"Shaft alignment", "Shaft alignment"}};
  for (const auto& [method, name] : kNames)
    if (methodName == method) return name;
  return methodName;
}

std::string ResultPages::KindName(ReportFileKind kind) {
  switch (kind) {
    case ReportFileKind::SoftFoot: return "Soft foot";
    case ReportFileKind::RunOut: return "Run-out";
    case ReportFileKind::BearingClearance: return "Bearing clearance";
    case ReportFileKind::ShaftAlignment: return "Shaft alignment";
    case ReportFileKind::List: return "Measurements";
    case ReportFileKind::Photo: return "Photo";
    case ReportFileKind::Pdf: return "Report";
  }
  return "Result";
}

std::string ResultPages::Title(const std::string& what, const std::string& name) {
  return what + " " + kDash + " " + name;
}

double ResultPages::LimitOf(ReportFileKind kind, bool mils) {
  double mm = 0;
  if (kind == ReportFileKind::SoftFoot) mm = limits::kSoftFootMm;
  if (kind == ReportFileKind::RunOut) mm = limits::kRunOutMm;
  if (kind == ReportFileKind::BearingClearance) mm = limits::kBearingClearanceMm;
  return mils ? mm / limits::kMmPerMil : mm;
}

std::vector<PageRow> ResultPages::PointRows(ReportFileKind kind, const NamedResult& result) {
  const bool mils = InMils(result.text);
  const std::string unit = mils ? "mils" : "mm";
  const double limit = LimitOf(kind, mils);
  std::vector<PageRow> rows;
  rows.push_back({Style::Title, {{kLabelX, Title(KindName(kind), NameOf(result))}}});
  rows.push_back({Style::Note, {{kLabelX, DateLine(result.text)}}});
  rows.push_back({Style::Heading, {{kLabelX, kind == ReportFileKind::SoftFoot ? "Feet" : "Points"}}});
  rows.push_back({Style::Text,
                  {{kPointX, kind == ReportFileKind::SoftFoot ? "Foot" : "Point"},
                   {kValueX, "Value [" + unit + "]"},
                   {kLimitX, "Limit [" + unit + "]"},
                   {kVerdictX, "Verdict"}}});
  for (const auto& [label, value] : PointsOf(result.text)) {
    const Verdict verdict = Judge(value, limit);
    rows.push_back({Style::Text,
                    {{kPointX, PointName(kind, label)},
                     {kValueX, value.empty() ? "-----" : value},
                     {kLimitX, LimitText(limit, mils)},
                     {kVerdictX, verdict.text, verdict.color}}});
  }
  return rows;
}

std::vector<SummaryLine> ResultPages::Summarize(ReportFileKind kind, const NamedResult& result) {
  SummaryLine line{Title(KindName(kind), NameOf(result)), "", "", kNotGraded, 0};
  const bool mils = InMils(result.text);
  const std::string unit = mils ? "mils" : "mm";
  if (kind == ReportFileKind::ShaftAlignment) return AlignmentSummary(line.what, result.text, unit);
  const double limit = LimitOf(kind, mils);
  line.limit = LimitText(limit, mils) + " " + unit;
  std::optional<double> largest;
  std::string where;
  for (const auto& [label, value] : PointsOf(result.text)) {
    const auto number = NumberOf(value);
    if (number && (!largest || std::abs(*number) > std::abs(*largest))) largest = number, where = PointName(kind, label);
  }
  if (!largest) {
    line.value = "not measured";
    return {line};
  }
  line.value = Trimmed(*largest) + " " + unit + " at " + where;
  const Verdict verdict = Judge(Trimmed(*largest), limit);
  line.verdict = verdict.text;
  line.color = verdict.color;
  return {line};
}

std::vector<ResultPages::Foot> ResultPages::Feet(const NamedResult& result) {
  const bool mils = InMils(result.text);
  const double limit = LimitOf(ReportFileKind::SoftFoot, mils);
  const auto points = PointsOf(result.text);
  std::vector<Foot> feet;
  for (const char* name : {"FM1A", "FM2A", "FM2B", "FM1B"}) {
    Foot foot{name, "-----", 0};
    for (const auto& [label, value] : points)
      if (PointName(ReportFileKind::SoftFoot, label) == name && NumberOf(value)) {
        foot.value = value + (mils ? " mils" : " mm");
        foot.color = Judge(value, limit).color;
      }
    feet.push_back(std::move(foot));
  }
  return feet;
}

SummaryLine ResultPages::SummarizeList(const std::string& title, std::size_t points) {
  return {title, std::to_string(points) + (points == 1 ? " point" : " points"), kDash, kNotGraded, 0};
}

std::vector<PageRow> ResultPages::SummaryRows(const std::vector<SummaryLine>& lines) {
  std::vector<PageRow> rows;
  rows.push_back({Style::Heading, {{kLabelX, "Summary"}}});
  rows.push_back({Style::Text,
                  {{kLabelX, "Result"}, {kSummaryValueX, "Value"}, {kSummaryLimitX, "Limit"}, {kSummaryVerdictX, "Verdict"}}});
  for (const SummaryLine& line : lines)
    rows.push_back({Style::Text,
                    {{kLabelX, line.what},
                     {kSummaryValueX, line.value},
                     {kSummaryLimitX, line.limit},
                     {kSummaryVerdictX, line.verdict, line.color}}});
  if (lines.empty()) rows.push_back({Style::Text, {{kLabelX, "No results in this report."}}});
  return rows;
}

std::vector<PageRow> ResultPages::SignOffRows(const SignOff& s) {
  std::vector<PageRow> rows;
  rows.push_back({Style::Title, {{kLabelX, "Sign-off"}}});
  rows.push_back({Style::Heading, {{kLabelX, "Remarks"}}});
  const std::vector<std::string> remark = Wrapped(s.remark, 95);
  for (const std::string& line : remark) rows.push_back({Style::Text, {{kLabelX, line}}});
  // Room to write a remark by hand.
  for (std::size_t i = remark.size(); i < 4; ++i) rows.push_back({Style::Text, {{kLabelX, "", 0, 495}}});
  rows.push_back({Style::Heading, {{kLabelX, "Technician"}, {kSignRightX, "Customer"}}});
  const auto pair = [&](const char* label, const std::string& left, const std::string& right) {
    rows.push_back({Style::Text,
                    {{kLabelX, label},
                     {kLabelX + kSignValueOffset, left, 0, left.empty() ? kSignRule : 0},
                     {kSignRightX, label},
                     {kSignRightX + kSignValueOffset, right, 0, right.empty() ? kSignRule : 0}}});
  };
  pair("Name", s.technician, "");
  pair("Company", "", s.customer);
  pair("Date", s.date, "");
  rows.push_back({Style::Text, {}});
  rows.push_back({Style::Text, {}});
  pair("Signature", "", "");
  return rows;
}

}  // namespace tx
