#pragma once
// The report's page of a shaft-alignment result: the set-up (distances, speed, coupling,
// fixed machine, targets), the tolerance row used with the speeds it holds for and its two
// limits, the as-found and as-left (or repeat) results side by side per plane with the foot
// corrections, and the soft-foot results of the same report. Built from the result text
// file as written: values keep the file's digits, and lines a newer program adds are shown
// with their label. The rows are laid out and broken over pages by PdfReport.
#include <string>
#include <vector>

#include "reports/ResultText.h"

namespace tx {

struct PageCell {
  int x;  // left end of the baseline, points
  std::string text;
  int color = 0;  // 0xRRGGBB
  int rule = 0;   // a line this long under the baseline, after the text (a line to sign on)
};

struct PageRow {
  enum class Style { Title, Note, Heading, Text };
  Style style;
  std::vector<PageCell> cells;
};

// A result file with the name it is shown under.
struct NamedResult {
  std::string name;
  ResultText text;
};

class AlignmentPage {
 public:
  AlignmentPage() = delete;

  // Text size and the step from the baseline above, points, per style.
  static constexpr int kTitleSize = 18, kNoteSize = 9, kHeadingSize = 12, kTextSize = 9;
  static constexpr int kNoteLead = 18, kHeadingLead = 30, kTextLead = 15;
  // Columns: labels, the first value, a second label/value pair on the right half.
  static constexpr int kLabelX = 50, kIndentX = 62, kValueX = 200, kRightLabelX = 300, kRightValueX = 370;
  // Columns of the tolerance limits, of the two results and of the four soft feet.
  static constexpr int kAngleX = 350, kFoundX = 240, kLeftX = 390;
  static constexpr int kFeetX[] = {kIndentX, 180, 300, 420};

  // The rows of the page for one alignment result; softFoot are the soft-foot results of
  // the same report, shown in their own section when there are any.
  [[nodiscard]] static std::vector<PageRow> Rows(const NamedResult& alignment, const std::vector<NamedResult>& softFoot);
};

}  // namespace tx
