#pragma once
// What the report says about each result it holds: the page of a soft-foot, run-out or
// bearing-clearance result (every point with its value, the limit and its verdict), the
// summary of every result with its verdict and limit, and the sign-off page. Built from the
// result and list files as written; laid out and broken over pages by PdfReport.
#include <string>
#include <vector>

#include "reports/AlignmentPage.h"
#include "reports/ReportFiles.h"
#include "reports/ResultText.h"

namespace tx {

// One line of the summary.
struct SummaryLine {
  std::string what;     // "Soft foot — Pump 4 feet"
  std::string value;    // "0.08 mm at FM1A"
  std::string limit;    // "0.06 mm"
  std::string verdict;  // "over the limit"
  int color = 0;        // of the verdict
};

// What the report's sign-off page names.
struct SignOff {
  std::string technician, customer, date, remark;
};

class ResultPages {
 public:
  ResultPages() = delete;

  static constexpr const char* kDash = "\u2014";
  static constexpr const char* kWithin = "within the limit";
  static constexpr const char* kOver = "over the limit";
  static constexpr const char* kNotGraded = "not graded";
  // Columns of the point tables and of the summary.
  static constexpr int kPointX = 62, kValueX = 230, kLimitX = 330, kVerdictX = 430;
  static constexpr int kSummaryValueX = 282, kSummaryLimitX = 390, kSummaryVerdictX = 466;
  static constexpr int kSignRightX = 310, kSignValueOffset = 70, kSignRule = 150;

  // What the program of a file is called in the report ("Sensor Display KVT" is "Sensor
  // display"); an unknown name as it stands.
  [[nodiscard]] static std::string ProgramName(const std::string& methodName);
  // The kind of a result file as its pages and the summary call it: "Soft foot".
  [[nodiscard]] static std::string KindName(ReportFileKind kind);
  // A page title: "Soft foot — Pump 4".
  [[nodiscard]] static std::string Title(const std::string& what, const std::string& name);

  // The page of a soft-foot, run-out or bearing-clearance result.
  [[nodiscard]] static std::vector<PageRow> PointRows(ReportFileKind kind, const NamedResult& result);
  // The feet of a soft-foot result for its picture: name, value with its unit, and the colour
  // of its verdict, in the order FM1A, FM2A, FM2B, FM1B (round the machine from the front left).
  struct Foot {
    std::string name, value;
    int color;
  };
  [[nodiscard]] static std::vector<Foot> Feet(const NamedResult& result);
  // The summary lines of such a result (its largest value), or of a shaft alignment (each
  // plane of its last result).
  [[nodiscard]] static std::vector<SummaryLine> Summarize(ReportFileKind kind, const NamedResult& result);
  // The summary line of a list: its program and how many points it holds.
  [[nodiscard]] static SummaryLine SummarizeList(const std::string& title, std::size_t points);
  [[nodiscard]] static std::vector<PageRow> SummaryRows(const std::vector<SummaryLine>& lines);
  [[nodiscard]] static std::vector<PageRow> SignOffRows(const SignOff& signOff);
  // The limit of a graded kind in the file's unit; 0 for a kind without one.
  [[nodiscard]] static double LimitOf(ReportFileKind kind, bool mils);
};

}  // namespace tx
